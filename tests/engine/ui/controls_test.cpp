// Control state changed from code: slider values and their listeners, click listeners, text
// limits, rich-text markup and what the driver reads from controls.

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_network_system.h"
#include "engine/ui/control_access.h"
#include "engine/ui/rich_text_markup.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "ui_test_fixture.h"

namespace ts {
namespace {

class ControlsTest : public UiFixture {};

// Walks one slider through new, repeated, out-of-range and silent values, and records what its
// listener is told.
TEST_F(ControlsTest, SettingASliderFromCodeFiresItsListenersOnlyWhenTheValueChanges) {
    Slider& s = GameObject::create("s", &canvas).addComponent<Slider>();
    s.minValue = -0.5f;
    s.maxValue = 0.5f;
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    s.setValue(-0.035f);
    s.setValue(-0.035f);  // unchanged: silent
    s.setValue(3);        // clamped to the range
    s.setValue(0.5f);     // the clamped value again: silent
    s.setValueWithoutNotify(0);
    // Four calls to setValue give two events, because the value is compared after clamping: 3
    // becomes 0.5, and the 0.5 that follows changes nothing. The silent set to 0 moves the value
    // but adds no event.
    EXPECT_EQ(seen, (std::vector<float>{-0.035f, 0.5f}));
    EXPECT_FLOAT_EQ(s.value(), 0);

    s.wholeNumbers = true;
    s.maxValue = 10;
    // The range is now -0.5 to 10, so 3.4 is not clamped. It becomes the whole number 3, and the
    // listener gets that 3, not the 3.4 asked for.
    s.setValue(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3);
    EXPECT_FLOAT_EQ(seen.back(), 3);
}

TEST_F(ControlsTest, ListenersChangedWhileFiringTakeEffectNextTime) {
    Button& b = GameObject::create("b", &canvas).addComponent<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the listener, which captures it by reference. The id is filled in when
    // addListener returns, before a click can run the listener.
    UiEvent<>::Id first = 0;
    first = b.onClick.addListener([&] {
        calls.push_back("first");
        // The listener removes itself and adds another while the event is still firing. The round
        // in progress must neither skip "second" nor run "added".
        b.onClick.removeListener(first);
        b.onClick.addListener([&] { calls.push_back("added"); });
    });
    b.onClick.addListener([&] { calls.push_back("second"); });
    ASSERT_TRUE(b.click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    b.click();
    // The changes show on the second click: "first" is gone, and "added" comes after "second"
    // because it was added later.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
    b.onClick.removeAllListeners();
    calls.clear();
    b.click();
    EXPECT_TRUE(calls.empty());
}

// The value handed over with the listener must stay as it was when the listener was added, not
// follow the loop variable.
TEST_F(ControlsTest, ButtonExtensionFixesTheValueWhenTheListenerIsAdded) {
    std::vector<Button*> buttons;
    std::vector<int> picked;
    std::vector<std::string> links;
    for (int i = 0; i < 3; ++i) {
        Button& b = GameObject::create("item", &canvas).addComponent<Button>();
        // Each button carries two listeners, one with a number and one with a string, and a single
        // click runs both.
        ButtonExtension::AddEventListener(b, i, [&](int index) { picked.push_back(index); });
        ButtonExtension::AddEventListener(b, std::string("https://x/") + char('a' + i),
                                          [&](const std::string& url) { links.push_back(url); });
        buttons.push_back(&b);
    }
    buttons[2]->click();
    buttons[0]->click();
    // The results follow the order of the clicks, 2 and then 0. A listener that looked at `i`
    // later would not give these numbers.
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
    EXPECT_EQ(links, (std::vector<std::string>{"https://x/c", "https://x/a"}));
}

// Three ways to make a button inoperable. Both the button's own click and the driver's must be
// refused, and the listener must stay silent.
TEST_F(ControlsTest, AButtonThatCannotBeOperatedRefusesTheClick) {
    struct Case {
        const char* what;
        void (*spoil)(Button&);
    } cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"disabled", [](Button& b) { b.setEnabled(false); }},
        {"inside an inactive panel", [](Button& b) { b.gameObject().parent()->setActive(false); }},
    };
    for (const Case& c : cases) {
        GameObject& panel = GameObject::create("panel", &canvas);
        Button& b = GameObject::create("b", &panel).addComponent<Button>();
        int clicked = 0;
        b.onClick.addListener([&] { ++clicked; });
        c.spoil(b);
        EXPECT_FALSE(b.click()) << c.what;
        // ControlAccess::click answers with an empty string when it worked and with text when it
        // refused.
        EXPECT_FALSE(ControlAccess::click(b.gameObject()).empty()) << c.what;
        EXPECT_EQ(clicked, 0) << c.what;
    }
}

// Puts something different over the same button in each case, and checks that the driver's click
// goes through exactly when the button would get the press.
TEST_F(ControlsTest, TheDriversClickIsRefusedWhereAFingerWouldPressSomethingElse) {
    AdNetworkSystem ads;
    // The engine is handed a local object, so it is removed again at the end, before `ads` goes
    // out of scope.
    engine.addSystem(ads);
    AdNetwork& net = AdNetwork::instance();
    net.settings().setFill(AdFormat::Interstitial, true);
    // With fill on and no loading time, the ad can be loaded and shown with one step in between.
    net.settings().setLoadSeconds(AdFormat::Interstitial, 0);
    enum class Cover { Nothing, Backdrop, OtherButton, OwnLabel, FullScreenAd };
    struct Case {
        const char* what;
        Cover cover;
        bool clicks;
    } cases[] = {
        {"nothing on top", Cover::Nothing, true},
        {"its own label on top", Cover::OwnLabel, true},
        {"a panel's backdrop on top", Cover::Backdrop, false},
        {"another button on top", Cover::OtherButton, false},
        {"a full-screen ad over the game", Cover::FullScreenAd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root per case, which is destroyed at the end together with the button and its
        // cover.
        GameObject& root = box("root", {540, 960}, {1080, 1920});
        Button& b = button("b", {540, 960}, {400, 200}, &root);
        int clicked = 0;
        b.onClick.addListener([&] { ++clicked; });
        InterstitialAd ad("unit");
        // The label is a child of the button and lies over its middle, yet a press there still
        // belongs to the button.
        if (c.cover == Cover::OwnLabel)
            box("label", {200, 100}, {300, 150}, &b.gameObject()).addComponent<Text>().text = "Go";
        // 800 by 800 around the same centre hides the 400 by 200 button completely.
        if (c.cover == Cover::Backdrop)
            box("panel", {540, 960}, {800, 800}, &root).addComponent<UiImage>();
        // Covers x from 490 to 590 of a button that runs from 340 to 740. The edges stay free, but
        // a press in the middle would reach the other button.
        if (c.cover == Cover::OtherButton) button("other", {540, 960}, {100, 100}, &root);
        if (c.cover == Cover::FullScreenAd) {
            ad.load();
            engine.step();
            ad.show();
        }
        engine.runFrames(30);
        // Read right before the click, so that a later time can come from this click alone. A
        // refused click must leave it unchanged.
        const double touchedBefore = Input::lastTouchTime();
        EXPECT_EQ(ControlAccess::click(b.gameObject()).empty(), c.clicks);
        EXPECT_EQ(clicked, c.clicks ? 1 : 0);
        EXPECT_EQ(Input::lastTouchTime() > touchedBefore, c.clicks) << "a click is a touch";
        // Closes the ad before the next case, whose button would otherwise still lie under it.
        net.closeAd();
        destroy(&root);
        engine.step();
    }
    engine.removeSystem(ads);
}

TEST_F(ControlsTest, TextFieldLimitCountsCharactersNotBytes) {
    InputField& f = GameObject::create("f", &canvas).addComponent<InputField>();
    f.characterLimit = 4;
    std::vector<std::string> seen;
    f.onValueChanged.addListener([&](const std::string& t) { seen.push_back(t); });
    // Six characters in nine bytes, as each umlaut takes two in UTF-8. The limit of 4 keeps
    // "ÄÖÜx", which is seven bytes; counted in bytes it would have stopped after "ÄÖ".
    f.setText("ÄÖÜxyz");
    EXPECT_EQ(f.text(), "ÄÖÜx");
    f.typeInput("q");  // full
    // Each backspace takes away a whole character: "ÄÖÜx" becomes "ÄÖÜ" and then "ÄÖ", which
    // leaves room for the é.
    f.typeInput("\b\bé");
    EXPECT_EQ(f.text(), "ÄÖé");
    // The refused "q" raises no event, and the two backspaces and the é together raise one, with
    // the final text.
    EXPECT_EQ(seen, (std::vector<std::string>{"ÄÖÜx", "ÄÖé"}));
}

// The template's controls point at its own children. After copying, those references must lead to
// the matching children of the copy, or a copy would change the template's parts.
TEST_F(ControlsTest, CopiesOfATemplatePointAtTheirOwnParts) {
    auto item = GameObject::createDetached("item");
    item->addComponent<RectTransform>();
    // The order of creation matters: fill becomes child 0 and label child 1, and the checks below
    // look the copies up by these numbers.
    GameObject& fill = GameObject::create("fill", item.get());
    GameObject& label = GameObject::create("label", item.get());
    Slider& s = item->addComponent<Slider>();
    s.fillRect = &fill;
    s.targetGraphic = &fill.addComponent<UiImage>();
    InputField& f = item->addComponent<InputField>();
    f.textComponent = &label.addComponent<Text>();
    f.placeholder = &label;

    GameObject& copy = GameObject::instantiate(*item, &canvas);
    auto* cs = copy.getComponent<Slider>();
    auto* cf = copy.getComponent<InputField>();
    // Both kinds of reference are followed, to an object here and to a component on that object in
    // the next check.
    EXPECT_EQ(cs->fillRect.get(), copy.child(0));
    EXPECT_EQ(cs->targetGraphic.get(), copy.child(0)->getComponent<UiImage>());
    EXPECT_EQ(cf->textComponent.get(), copy.child(1)->getComponent<Text>());
    EXPECT_EQ(cf->placeholder.get(), copy.child(1));
}

TEST(RichTextMarkup, TagsBecomeStyledRuns) {
    // Five runs: plain, bold, bold with colour, the lone space between two tags, and the sized
    // word.
    auto runs = parseRichText("a <b>bold <color=#ff0000>red</color></b> <size=60>big</size>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a ");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "bold ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "red");
    // The inner tag adds its colour and keeps the bold of the tag around it.
    EXPECT_TRUE(runs[2].bold);
    ASSERT_TRUE(runs[2].color);
    EXPECT_EQ(*runs[2].color, Color::rgb(255, 0, 0));
    EXPECT_EQ(runs[3].text, " ");
    // The colour ends with its own closing tag and does not carry over into the space.
    EXPECT_FALSE(runs[3].color);
    ASSERT_TRUE(runs[4].size);
    EXPECT_FLOAT_EQ(*runs[4].size, 60);

    // What is not a valid opening tag stays in the text as written, such as a colour by name or a
    // size of 0. A closing tag of a known kind is dropped even when nothing was opened, so the
    // rejected colour keeps its opening tag and loses the closing one.
    struct Case {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"<color=#00ff0080>half</color>", "half"},
        {"2 < 3 and 5 > 4", "2 < 3 and 5 > 4"},
        {"<color=red>x</color>", "<color=red>x"},  // only #rrggbb[aa] colours
        {"<size=0>x", "<size=0>x"},
        {"</b>stray close", "stray close"},
        {"<i>unknown</i>", "<i>unknown</i>"},
    };
    for (const Case& c : cases) EXPECT_EQ(stripRichText(c.markup), c.plain) << c.markup;
}

TEST_F(ControlsTest, DriverReadsWhatControlsShow) {
    GameObject& o = GameObject::create("timer", &canvas);
    UiImage& image = o.addComponent<UiImage>();
    image.fillMethod = UiImage::FillMethod::Radial360;
    image.fillAmount = 0.25f;
    image.color = Color::rgb(255, 235, 4);
    Image pixels;
    // A sprite needs some pixels: one pixel with four bytes, all at 255.
    pixels.width = pixels.height = 1;
    pixels.bytes = {255, 255, 255, 255};
    image.sprite = Sprite::fromImage("Pictures/Ring", pixels);
    EXPECT_FLOAT_EQ(*ControlAccess::fill(o), 0.25f);
    EXPECT_EQ(*ControlAccess::sprite(o), "Pictures/Ring");
    EXPECT_EQ(*ControlAccess::color(o), Color::rgb(255, 235, 4));
    // The object has an image but no text and no control, so these two answer with nothing rather
    // than with a default.
    EXPECT_FALSE(ControlAccess::text(o));
    EXPECT_FALSE(ControlAccess::interactable(o));

    GameObject& f = GameObject::create("field", &canvas);
    f.addComponent<InputField>().characterLimit = 3;
    // An empty answer means the typing was accepted, although the limit of 3 cuts "Guest" down to
    // "Gue".
    EXPECT_EQ(ControlAccess::type(f, "Guest"), "");
    EXPECT_EQ(*ControlAccess::text(f), "Gue");
    // Typing leaves the field focused until unfocus is called.
    EXPECT_TRUE(f.getComponent<InputField>()->isFocused());
    EXPECT_EQ(ControlAccess::unfocus(f), "");
    EXPECT_FALSE(f.getComponent<InputField>()->isFocused());

    GameObject& s = GameObject::create("slider", &canvas);
    s.addComponent<Slider>().interactable = false;
    // The refusal comes back as text, and the same call goes through once the slider is
    // interactable again.
    EXPECT_FALSE(ControlAccess::slide(s, 0.5f).empty()) << "a slider the finger cannot move";
    EXPECT_FALSE(*ControlAccess::interactable(s));
    s.getComponent<Slider>()->interactable = true;
    EXPECT_EQ(ControlAccess::slide(s, 0.5f), "");
    EXPECT_FLOAT_EQ(*ControlAccess::sliderValue(s), 0.5f);
}

}  // namespace
}  // namespace ts
