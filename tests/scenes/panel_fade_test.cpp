// The panels that stop a match open and close with a short fade on screen, while the game
// switches them on and off at once, as it always has.

#include <cstdlib>
#include <functional>

#include "assets/scenes/ads_manager_builder.h"
#include "built_scene_fixture.h"
#include "services/ads_manager.h"

namespace ts::test {
namespace {

// Measures the fade from the picture itself: captured frames are compared at one pixel by adding
// up the differences of its first three channels. The panel's activeSelf() is checked apart from
// the pixels, because the switch flips at once while the drawn card lags behind. Both cases share
// one loaded match, so a panel has to be gone before the next case captures its own starting
// frame.
int distance(const Image& a, const Image& b, int x, int y) {
    const std::size_t i = (std::size_t(y) * a.width + x) * a.channels;
    return std::abs(a.bytes[i] - b.bytes[i]) + std::abs(a.bytes[i + 1] - b.bytes[i + 1]) +
           std::abs(a.bytes[i + 2] - b.bytes[i + 2]);
}

class PanelFadeTest : public BuiltSceneTest {
  protected:
    Image frameAfter(double seconds) {
        engine.step(seconds);
        return render.captureScreen();
    }
};

TEST_F(PanelFadeTest, MatchPanelsFadeInAndOutAroundTheirSwitch) {
    loadMatch("VsComputer");
    GameObject& manager = buildAdsManagerObject();
    engine.runFrames(30);
    gameManager& gm = *gameManager::instance;
    struct Case {
        const char* name;
        std::function<void()> open, close;
        std::function<GameObject*()> panel;
    };
    const Case cases[] = {
        {"exit panel", [&] { gm.onBackButtonClicked(); },
         [&] { gm.onNoButtonClickedOnExitPanel(); }, [&] { return gm.exitPanel.get(); }},
        {"idle panel", [] { AdsManager::instance->GameIdle(); },
         [] { AdsManager::instance->ContinuePlayingBtnClk(); }, [&] { return manager.child(0); }},
    };
    constexpr int x = kWidth / 2, y = kHeight / 2;  // on the panel's card
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image before = frameAfter(0.1);
        c.open();
        EXPECT_TRUE(c.panel()->activeSelf()) << "shown at once";
        // Declarators run left to right, so these are successive moments after opening: about
        // 0.001, 0.071 and 0.271 s. Reordering them would change what each frame shows.
        const Image first = frameAfter(0.001), half = frameAfter(0.07), open = frameAfter(0.2);
        const int full = distance(open, before, x, y);
        // The later limits are fractions of this contrast. At 61, integer division gives 15 for a
        // quarter and 12 for a fifth.
        ASSERT_GT(full, 60) << "the card differs from what is under it";
        EXPECT_LT(distance(first, before, x, y), full / 4) << "the first frame barely shows it";
        EXPECT_GT(distance(half, before, x, y), full / 5);
        EXPECT_GT(distance(half, open, x, y), 0) << "halfway it is still fading in";

        c.close();
        EXPECT_FALSE(c.panel()->activeSelf()) << "hidden at once";
        const Image closing = frameAfter(0.001), closed = frameAfter(0.3);
        EXPECT_LT(distance(closing, open, x, y), full / 4) << "no jump when it closes";
        EXPECT_LE(distance(closed, before, x, y), 3) << "gone once faded";
    }
}

}  // namespace
}  // namespace ts::test
