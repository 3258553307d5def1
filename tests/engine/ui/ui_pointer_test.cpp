// The pointer over the UI: which control a press reaches, clicks, slider drags, text focus, and
// presses that the UI keeps from the world.

#include "engine/ui/ui_pointer.h"

#include "platform/behaviour.h"
#include "ui_test_fixture.h"

namespace ts {
namespace {

class UiPointerTest : public UiFixture {
  protected:
    // Starts counting the clicks of `b` and returns an id for count(), not a number of clicks. The
    // listener shares ownership of its counter, so it stays valid when the vector grows and moves
    // its elements.
    int clicks(Button& b) {
        auto counter = std::make_shared<int>(0);
        b.onClick.addListener([counter] { ++*counter; });
        counters.push_back(counter);
        return int(counters.size()) - 1;
    }
    int count(int id) const { return *counters[std::size_t(id)]; }
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(UiPointerTest, OnlyTheTopMostButtonIsClicked) {
    Button& below = button("below", {540, 960}, {400, 200});
    Button& above = button("above", {540, 960}, {400, 200});  // drawn later: on top
    const int b = clicks(below), a = clicks(above);
    tap({540, 960});
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(count(b), 0);
    // Both buttons span x 340 to 740, so this is 20 units inside their left edge.
    tap({360, 960});  // still over both
    EXPECT_EQ(count(a), 2);
    EXPECT_EQ(count(b), 0);
}

TEST_F(UiPointerTest, WhatLiesOnTopDecidesWhetherTheButtonBelowIsReached) {
    enum class Cover {
        NonInteractableButton,
        Backdrop,
        NonRaycastImage,
        InactiveButton,
        Transparent
    };
    struct Case {
        const char* what;
        Cover cover;
        bool reachesBelow;
    } cases[] = {
        {"a greyed button still blocks", Cover::NonInteractableButton, false},
        {"a panel backdrop blocks", Cover::Backdrop, false},
        {"an image that is no raycast target lets it through", Cover::NonRaycastImage, true},
        {"an inactive button is not there", Cover::InactiveButton, true},
        {"a fully faded object is not hit", Cover::Transparent, true},
    };
    for (const Case& c : cases) {
        // The root fills the whole canvas from its corner, so the positions of its children are
        // also canvas positions and the tap at (540, 960) hits the centre of both.
        GameObject& root = box(c.what, {540, 960}, {1080, 1920});
        Button& below = button("below", {540, 960}, {400, 200}, &root);
        const int id = clicks(below);
        GameObject& top = box("cover", {540, 960}, {600, 600}, &root);
        auto& image = top.addComponent<UiImage>();
        // Stays -1 for covers whose own clicks are not counted; the check after the tap is then
        // skipped.
        int coverClicks = -1;
        switch (c.cover) {
            case Cover::NonInteractableButton:
                // The cover is counted too: a greyed button must stop the press without being
                // clicked itself.
                coverClicks = clicks(top.addComponent<Button>());
                top.getComponent<Button>()->interactable = false;
                break;
            case Cover::Backdrop:
                break;
            case Cover::NonRaycastImage:
                image.raycastTarget = false;
                break;
            case Cover::InactiveButton:
                top.addComponent<Button>();
                top.setActive(false);
                break;
            case Cover::Transparent:
                // The cover is still active and its image still a raycast target, so alpha 0 alone
                // has to let the press through.
                top.getComponent<RectTransform>()->alpha = 0;
                break;
        }
        tap({540, 960});
        EXPECT_EQ(count(id), c.reachesBelow ? 1 : 0) << c.what;
        if (coverClicks >= 0) {
            EXPECT_EQ(count(coverClicks), 0) << c.what;
        }
        // Each case uses the same area of the canvas, so this one is switched off to keep its
        // button and cover away from the next tap.
        root.setActive(false);
    }
}

TEST_F(UiPointerTest, ClickNeedsTheReleaseOverTheSameButton) {
    Button& a = button("a", {300, 500}, {200, 100});
    Button& b = button("b", {800, 500}, {200, 100});
    const int ia = clicks(a), ib = clicks(b);

    inject.pointerDown(px({300, 500}));
    // Stepping after each event puts press, move and release into separate frames, so isPressed()
    // can be checked while the pointer is held.
    engine.step();
    EXPECT_TRUE(a.isPressed());
    inject.pointerMove(px({800, 500}));
    engine.step();
    inject.pointerUp(px({800, 500}));
    engine.step();
    EXPECT_FALSE(a.isPressed());
    EXPECT_EQ(count(ia), 0) << "released over another button";
    EXPECT_EQ(count(ib), 0) << "the press began elsewhere";

    // All four events are queued before a frame runs. Leaving the button does not cancel the
    // press; what counts is where the pointer is at the release.
    inject.pointerDown(px({300, 500}));
    inject.pointerMove(px({600, 1500}));
    inject.pointerMove(px({300, 500}));  // wanders off and comes back
    inject.pointerUp(px({300, 500}));
    engine.runFrames(2);
    EXPECT_EQ(count(ia), 1);
}

TEST_F(UiPointerTest, PressOnALabelClicksTheButtonItBelongsTo) {
    Button& b = button("b", {540, 960}, {400, 200});
    GameObject& label = GameObject::create("label", &b.gameObject());
    label.addComponent<RectTransform>().stretch();
    // As a raycast target lying over the whole button, the label is what the press hits first; the
    // click then has to find its way up to the parent button.
    label.addComponent<Text>().raycastTarget = true;
    const int id = clicks(b);
    tap({540, 960});
    EXPECT_EQ(count(id), 1);
}

TEST_F(UiPointerTest, ButtonMadeNonInteractableWhileHeldDoesNotClick) {
    Button& b = button("b", {540, 960}, {400, 200});
    const int id = clicks(b);
    inject.pointerDown(px({540, 960}));
    engine.step();
    // The press has already been accepted here, so the button's state must be looked at again on
    // release.
    b.interactable = false;
    inject.pointerUp(px({540, 960}));
    engine.step();
    EXPECT_EQ(count(id), 0);
}

TEST_F(UiPointerTest, DraggingASliderFollowsThePointerAndFiresItsListeners) {
    GameObject& s = box("slider", {540, 960}, {800, 60});  // x from 140 to 940
    Slider& slider = s.addComponent<Slider>();
    slider.minValue = -1;
    slider.maxValue = 1;
    std::vector<float> seen;
    slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    // The value is -1 + 2 * (x - 140) / 800, so x 340 gives -0.5 and x 740 gives 0.5. The press
    // alone already sets it, before any movement.
    inject.pointerDown(px({340, 960}));  // a quarter along
    engine.step();
    EXPECT_NEAR(slider.value(), -0.5f, 1e-4);
    // Only x matters to the value: y is 30 units off the centre line here and changes nothing.
    inject.pointerMove(px({740, 990}));  // three quarters along, a little low
    engine.step();
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4);
    // The drag goes on outside the slider, and the value stops at maxValue instead of running past
    // it.
    inject.pointerMove(px({2000, 960}));  // far past the right end
    engine.step();
    EXPECT_FLOAT_EQ(slider.value(), 1);
    inject.pointerUp(px({2000, 960}));
    engine.step();
    // One call each for the press and the two moves; the release at the same point changes no
    // value and fires nothing.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.back(), 1);
}

TEST_F(UiPointerTest, TextFieldTakesFocusAndTypingUpToItsLimit) {
    GameObject& f = box("field", {540, 600}, {600, 100});
    f.addComponent<UiImage>();
    InputField& field = f.addComponent<InputField>();
    field.characterLimit = 5;
    GameObject& label = GameObject::create("label", &f);
    label.addComponent<RectTransform>().stretch();
    field.textComponent = &label.addComponent<Text>();
    GameObject& hint = GameObject::create("placeholder", &f);
    field.placeholder = &hint;
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });

    // Typing without focus is dropped, not kept for later: the field holds only "Hello" after it
    // is tapped and typed into.
    inject.type("ignored");  // nothing has the focus yet
    engine.step();
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(hint.activeSelf());

    tap({540, 600});
    EXPECT_TRUE(field.isFocused());
    // The limit of 5 keeps the first five characters and drops the rest; the label follows the
    // text, and the placeholder hides once there is some.
    inject.type("Hello World");
    engine.step();
    EXPECT_EQ(field.text(), "Hello");
    EXPECT_EQ(label.getComponent<Text>()->text, "Hello");
    EXPECT_FALSE(hint.activeSelf());

    // Backspace leaves "Hell", which makes room for one character: "p" fits and "!" is over the
    // limit.
    inject.key("backspace", true);
    inject.key("backspace", false);
    inject.type("p!");
    engine.runFrames(3);
    EXPECT_EQ(field.text(), "Hellp");

    tap({540, 1500});  // a press elsewhere ends the edit
    EXPECT_FALSE(field.isFocused());
    // The listener gets the final text once, when focus is lost, and not after each change along
    // the way.
    EXPECT_EQ(ended, std::vector<std::string>{"Hellp"});
    inject.type("x");
    engine.step();
    EXPECT_EQ(field.text(), "Hellp");
}

TEST_F(UiPointerTest, ReturnEndsTheEdit) {
    GameObject& f = box("field", {540, 600}, {600, 100});
    InputField& field = f.addComponent<InputField>();
    tap({540, 600});
    inject.type("Ann");
    // Text and keys share one ordered queue: "Ann" arrives before return ends the edit, and "e"
    // comes after it and is dropped, although all three are handled in the same run of frames.
    inject.key("return", true);
    inject.type("e");
    engine.runFrames(2);
    EXPECT_EQ(field.text(), "Ann");
    EXPECT_FALSE(field.isFocused());
}

struct PointerProbe : Behaviour {
    int downs = 0;
    void onPointerDown() override { ++downs; }
};

TEST_F(UiPointerTest, UiKeepsPressesFromTheWorldBelowIt) {
    GameObject& thing = GameObject::create("thing");
    PointerProbe& probe = thing.addComponent<PointerProbe>();
    // The picker answers `thing` for every point, so a press fails to reach the probe only when
    // the UI has taken it.
    input.setWorldPicker([&](Vec2) { return &thing; });
    Button& b = button("b", {540, 960}, {400, 200});
    const int id = clicks(b);

    tap({540, 960});
    EXPECT_EQ(count(id), 1);
    EXPECT_EQ(probe.downs, 0);
    // The button covers y 860 to 1060. The canvas itself takes no press, so this one goes on to
    // the world.
    tap({540, 300});  // no UI there
    EXPECT_EQ(probe.downs, 1);
}

}  // namespace
}  // namespace ts
