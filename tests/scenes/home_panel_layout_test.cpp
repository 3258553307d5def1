// Every home panel, as the game builds it and with every control it can show switched on, holds
// those controls inside its card ("Card", or "Content" for a list), dims the screen under it
// firmly, and the character pickers cover the panels that open them; the entry fee stays readable
// when the play button gives way to watch-ad-and-play.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/home/home_scene_fixture.h"
#include "tests/scenes/ui_rects.h"

namespace ts::test {
namespace {

// Checks panels by rectangles, active flags and texts, without looking at rendered pixels. A test
// switches a panel and its controls on, steps a frame, collects what shows with shownParts() or
// drawsOrTakesPresses(), and compares each part's rectangle with that of the card cardOf() finds.
// rectOf() forces the layout before it reads, and gives an empty rectangle for an object without a
// RectTransform. The first two tests switch each panel off again after its case, while the last
// goes through the buttons as a player does.
UiRect rectOf(const GameObject& o) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) return {};
    rect->forceLayout();
    return rect->rect();
}

// A Text settles the answer by itself, so an empty label counts as nothing shown; the other
// components are asked about only when there is no Text.
bool drawsOrTakesPresses(const GameObject& o) {
    if (auto* text = o.getComponent<Text>()) return !text->text.empty();
    return o.getComponent<Graphic>() || o.getComponent<Button>() || o.getComponent<InputField>();
}

/// The decorations that straddle a card's edge by design.
bool onTheEdge(const GameObject& o) {
    // Matched by exact name: an ordinary control given one of these names would drop out of the
    // card check.
    return o.name() == "Ribbon" || o.name() == "Close" || o.name() == "Back";
}

/// Active objects below `o` (itself included) that show something, except edge decorations.
void shownParts(GameObject& o, std::vector<GameObject*>& out) {
    // Leaving here skips the children too, so a caption on a ribbon is not checked either.
    if (!o.activeInHierarchy() || onTheEdge(o)) return;
    if (drawsOrTakesPresses(o)) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) shownParts(*o.child(i), out);
}

// Looks at direct children only and takes the first with either name; null when there is none.
GameObject* cardOf(GameObject& panel) {
    for (int i = 0; i < panel.childCount(); ++i)
        if (panel.child(i)->name() == "Card" || panel.child(i)->name() == "Content")
            return panel.child(i);
    return nullptr;
}

/// The least opacity of the backdrop that covers the screen under `panel`.
float backdropOpacity(const GameObject& panel) {
    auto* image = panel.getComponent<UiImage>();
    if (!image) return 0;
    if (!image->sprite) return image->color.a;
    const Image& pixels = image->sprite->image();
    int least = 255;
    // Steps through the alpha bytes, the fourth of each four-byte pixel. The minimum is kept, so a
    // single see-through pixel decides the result.
    for (std::size_t i = 3; i < pixels.bytes.size(); i += 4)
        least = std::min<int>(least, pixels.bytes[i]);
    // With a tint alpha of 1, a least byte of 192 gives 0.753 and passes the 0.75 asked for below;
    // 191 gives 0.749 and fails.
    return image->color.a * float(least) / 255;
}

class HomePanelLayoutTest : public HomeSceneTest {
  protected:
    void SetUp() override { laterLaunch(); }

    void setText(const Ref<GameObject>& panel, const char* path, const std::string& text) {
        control<Text>(panel, path).text = text;
    }
    void showAll(const Ref<GameObject>& panel, std::initializer_list<const char*> parts) {
        for (const char* path : parts) at(panel, path).setActive(true);
    }
    // Searches the siblings of the profile panel by name. If there is no match, the failure is
    // recorded and the canvas returned, since a reference has to name some object.
    GameObject& statisticsPanel() {
        GameObject& canvas = *home().profilePanel->parent();
        for (int i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i)->name() == "StatisticsPanel") return *canvas.child(i);
        ADD_FAILURE() << "no statistics panel";
        return canvas;
    }
};

TEST_F(HomePanelLayoutTest, EveryPanelHoldsWhatItShowsOnItsCardOverAFirmDim) {
    HomeScript& h = home();
    // `panel` is called when its case runs, so a failed lookup is reported under that case's name.
    // `showEverything` runs once the panel is active.
    struct Case {
        const char* name;
        std::function<GameObject&()> panel;
        std::function<void()> showEverything;
    };
    const std::vector<Case> cases = {
        {"settings", [&]() -> GameObject& { return *h.SettingPanel; },
         [&] { setText(h.SettingPanel, "Content/Version", "V 1.0"); }},
        {"rate us", [&]() -> GameObject& { return *h.rateusPanel; }, [] {}},
        {"update", [&]() -> GameObject& { return *h.updateAppPanel; },
         [&] {
             showAll(h.updateAppPanel, {"Content/HardUpdate", "Content/SoftUpdate"});
             setText(h.updateAppPanel, "Content/Message", std::string(160, 'W'));
         }},
        {"exit", [&]() -> GameObject& { return *h.ExitPanel; }, [] {}},
        {"vs computer", [&]() -> GameObject& { return *h.playWithCompPanel; },
         [&] {
             // The handler goes first so that the parts forced on afterwards stay on, whichever of
             // them it chose to show.
             h.onVSCompButtonClicked();
             showAll(h.playWithCompPanel, {"Play", "NotEnoughCoins", "WatchAdAndPlay", "Message"});
             setText(h.playWithCompPanel, "Message", "NO INTERNET CONNECTION.");
         }},
        {"vs player", [&]() -> GameObject& { return *h.playWithPlayerPanel; },
         [&] {
             h.onVSPlayerButtonClicked();
             setText(h.playWithPlayerPanel, "Warning", "Please Enter Name...");
         }},
        {"profile", [&]() -> GameObject& { return *h.profilePanel; },
         [&] { setText(h.profilePanel, "Card/Warning", "Please Enter Name..."); }},
        {"player 1's characters", [&]() -> GameObject& { return *h.characterPanel; }, [] {}},
        {"player 2's characters", [&]() -> GameObject& { return *h.characterPanelforP2; }, [] {}},
        {"striker shop", [&]() -> GameObject& { return *h.strikerSkinPanel; }, [] {}},
        {"not enough coins", [&]() -> GameObject& { return *h.notEnoughCoinsPanel; },
         [&] { setText(h.notEnoughCoinsPanel, "Message", "ADS NOT AVAILABLE."); }},
        {"more games", [&]() -> GameObject& { return *h.moreGamesPanel; }, [] {}},
        {"statistics", [&]() -> GameObject& { return statisticsPanel(); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& panel = c.panel();
        panel.setActive(true);
        c.showEverything();
        engine.step();
        GameObject* card = cardOf(panel);
        ASSERT_NE(card, nullptr) << "no child \"Card\" or \"Content\"";
        const UiRect cardRect = rectOf(*card);
        std::vector<GameObject*> parts;
        // Starts from the children, because the panel's own image is the backdrop and is not meant
        // to fit the card.
        for (int i = 0; i < panel.childCount(); ++i) shownParts(*panel.child(i), parts);
        EXPECT_FALSE(parts.empty()) << "nothing shown on the card";
        for (GameObject* part : parts)
            EXPECT_TRUE(inside(rectOf(*part), cardRect)) << part->path() << " lies off the card";
        EXPECT_GE(backdropOpacity(panel), 0.75f) << "what is under the panel shows through";
        panel.setActive(false);
    }
}

TEST_F(HomePanelLayoutTest, ACharacterPickerCoversThePanelThatOpensIt) {
    HomeScript& h = home();
    struct Case {
        const char* opener;
        Ref<GameObject> panel, picker;
    };
    for (const Case& c :
         {Case{"profile", h.profilePanel, h.characterPanel},
          Case{"vs player", h.playWithPlayerPanel, h.characterPanel},
          Case{"vs player, player 2", h.playWithPlayerPanel, h.characterPanelforP2}}) {
        SCOPED_TRACE(c.opener);
        c.panel->setActive(true);
        c.picker->setActive(true);
        engine.step();
        const UiRect pickerCard = rectOf(*cardOf(*c.picker));
        // Only the opener's direct children are looked at, and edge decorations are not excepted
        // here: a close button that juts out of the opener's card must be hidden by the picker's
        // card as well.
        for (int i = 0; i < c.panel->childCount(); ++i) {
            GameObject& part = *c.panel->child(i);
            if (part.activeInHierarchy() && drawsOrTakesPresses(part)) {
                EXPECT_TRUE(inside(rectOf(part), pickerCard)) << part.path() << " shows beside it";
            }
        }
        c.picker->setActive(false);
        c.panel->setActive(false);
    }
}

TEST_F(HomePanelLayoutTest, TheFeeStaysReadableWhenPlayGivesWayAndShowsOnTheHomeButton) {
    // 150 coins do not cover the fee of 200, so pressing Play is refused and the panel offers the
    // ad instead.
    Prefs::setInt(ResourceManager::Coins, 150);
    tap(home().vsComputerButton);
    tap(home().playWithCompPanel, "Play");
    engine.runSeconds(2.5);
    ASSERT_FALSE(at(home().playWithCompPanel, "Play").activeSelf()) << "play gave way";
    ASSERT_TRUE(at(home().playWithCompPanel, "WatchAdAndPlay").activeSelf());
    int readable = 0;
    for (const Ref<Text>& fee : home().feeLabels) {
        ASSERT_TRUE(fee);
        EXPECT_EQ(fee->text, "200");
        // A visible label adds 1. Every label must read 200, hidden ones included, but exactly two
        // may be visible.
        readable += fee->gameObject().activeInHierarchy();
    }
    EXPECT_EQ(readable, 2) << "the card's fee and the home button's";
    GameObject* onButton = home().vsComputerButton.get();
    EXPECT_TRUE(std::any_of(home().feeLabels.begin(), home().feeLabels.end(),
                            [&](const Ref<Text>& fee) {
                                // Climbs from the label to the root. The count above could be met
                                // by two labels elsewhere, so the button is looked for by itself.
                                for (GameObject* o = &fee->gameObject(); o; o = o->parent())
                                    if (o == onButton) return true;
                                return false;
                            }))
        << "the VS COMPUTER button shows the fee";
}

}  // namespace
}  // namespace ts::test
