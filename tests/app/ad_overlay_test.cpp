// Ads are drawn over the game: a banner strip at the top, a full-screen ad over everything, and
// the match stands still under a full-screen ad.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_overlay_view.h"
#include "engine/device/device_services.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/ui/logging_painter.h"
#include "match/game_manager.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(const Image& image, int x, int y) {
    std::size_t i = (std::size_t(y) * image.width + x) * image.channels;
    return {image.bytes[i], image.bytes[i + 1], image.bytes[i + 2]};
}

class AdOverlayTest : public ::testing::Test {
  protected:
    AdOverlayTest() {
        RuntimeOptions o;
        o.memoryStore = true;
        runtime = std::make_unique<Runtime>(o);
        runtime->startScene("EngineCheck");
        AdNetwork::instance().settings().setLoadSeconds(AdFormat::Interstitial, 0.1);
        AdNetwork::instance().settings().setLoadSeconds(AdFormat::Banner, 0.1);
    }
    std::unique_ptr<Runtime> runtime;
};

TEST_F(AdOverlayTest, BannerAtTheTopAndFullScreenAdOverEverything) {
    Image before = (runtime->engine().runFrames(2), Screen::capture());
    BannerView banner("test-banner", AdSize::anchoredAdaptive(), AdPosition::Top);
    banner.load();
    InterstitialAd ad("test-interstitial");
    ad.load();
    runtime->engine().runFrames(12);
    ASSERT_TRUE(ad.isLoaded());
    Image withBanner = Screen::capture();
    // Where the banner says it is: at the top, under the configured top inset.
    const ScreenRect place = AdNetwork::instance().overlay().bannerRect;
    EXPECT_LT(place.y, 0.25f);
    const int middle = int((place.y + place.h / 2) * float(Screen::height()));
    Rgb top = pixel(withBanner, 225, middle);
    Rgb plain = pixel(before, 225, middle);
    EXPECT_GT(top.r + top.g + top.b, plain.r + plain.g + plain.b + 300);  // a light strip on black
    EXPECT_EQ(pixel(withBanner, 225, 400).r, pixel(before, 225, 400).r);

    ad.show();
    runtime->engine().runFrames(2);
    ASSERT_TRUE(AdNetwork::instance().fullScreenAdShowing());
    Image covered = Screen::capture();
    // The check scene's green button at (225, 620) is hidden under the ad's dark backdrop.
    EXPECT_GT(pixel(before, 225, 600).g, 120);
    EXPECT_LT(pixel(covered, 225, 600).g, 60);
    // The ad's card is drawn in its warm yellow.
    Rgb card = pixel(covered, 225, 300);
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 150);
    EXPECT_LT(card.b, 140);

    AdNetwork::instance().closeAd();
    runtime->engine().runFrames(2);
    EXPECT_GT(pixel(Screen::capture(), 225, 600).g, 120);
}

// A full-screen ad reads as a placeholder whatever its kind and moment: its title, the countdown
// while there is one, and never the unit's identifier.
TEST(AdPlaceholderTest, ShowsTheTitleAndCountdownButNeverTheUnitIdentifier) {
    struct Case {
        AdFormat format;
        double secondsLeft;
        bool closeEnabled, earned;
        const char* countdown;  ///< nullptr: nothing to wait for
    };
    const Case cases[] = {
        {AdFormat::Interstitial, 2.2, false, false, "Close in 3 s"},
        {AdFormat::Interstitial, 0, true, false, nullptr},
        {AdFormat::AppOpen, 1, false, false, "Close in 1 s"},
        {AdFormat::Rewarded, 4.5, false, false, "Reward in 5 s"},
        {AdFormat::Rewarded, 0, true, true, "Reward earned"},
    };
    const std::string unit = "release-rewarded-unit-0042";
    for (const Case& c : cases) {
        AdOverlayState s;
        s.fullScreen = true;
        s.format = c.format;
        s.unitId = unit;
        s.secondsLeft = c.secondsLeft;
        s.closeEnabled = c.closeEnabled;
        s.rewardEarned = c.earned;
        s.closeControl = {0.86f, 0.03f, 0.1f, 0.056f};
        LoggingPainter painter;
        drawAdOverlay(painter, s);
        std::vector<std::string> texts;
        for (const auto& call : painter.calls)
            if (!call.text.empty()) texts.push_back(call.text);
        const auto shows = [&](const std::string& t) {
            return std::find(texts.begin(), texts.end(), t) != texts.end();
        };
        SCOPED_TRACE(testing::PrintToString(texts));
        EXPECT_TRUE(shows("Advertisement"));
        if (c.countdown) {
            EXPECT_TRUE(shows(c.countdown));
        }
        EXPECT_TRUE(shows("X")) << "a close control";
        for (const std::string& t : texts) {
            EXPECT_EQ(t.find("unit"), std::string::npos);
            EXPECT_EQ(t.find("0042"), std::string::npos);
        }
    }
}

// The real match against the computer and the real ad manager: the idle panel's continue shows
// an interstitial with the time scale back at 1, and the person's turn timer must not run out
// under it.
TEST(AdOverMatchTest, TheMatchStandsStillUnderTheIdlePanelsAdAndResumesWhereItStopped) {
    RuntimeOptions o;
    o.memoryStore = true;
    Runtime runtime(o);
    setReachabilityOverride(true);
    AdNetwork& net = AdNetwork::instance();
    net.settings().setFill(AdFormat::Interstitial, true);
    net.settings().setLoadSeconds(AdFormat::Interstitial, 0.1);
    ASSERT_TRUE(runtime.startScene("VsComputer"));
    Engine& engine = runtime.engine();
    engine.runSeconds(2);
    ASSERT_TRUE(gameManager::instance && AdsManager::instance);
    gameManager& gm = *gameManager::instance;
    ASSERT_TRUE(gm.player);
    ASSERT_LT(gm.timer1, gm.turnSeconds);  // the person's turn timer is running

    AdsManager::instance->GameIdle();
    engine.runFrames(1);
    GameObject* panel = AdsManager::instance->gameObject().child(0);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    GameObject* button = panel->child(0)->child(0)->child(0);
    ASSERT_TRUE(button && button->getComponent<RectTransform>());
    InputInjector finger(*InputSystem::current());
    const Vec2 continueAt = button->getComponent<RectTransform>()->screenRect().center();
    finger.pointerDown(continueAt);
    engine.runFrames(1);
    finger.pointerUp(continueAt);
    engine.runFrames(1);
    ASSERT_TRUE(net.fullScreenAdShowing());
    EXPECT_EQ(Time::timeScale(), 1);  // the game's own scale, left as the game set it

    const float timer = gm.timer1;
    const double gameTime = Time::time();
    engine.runSeconds(gm.turnSeconds + 5);
    EXPECT_TRUE(Time::heldByAd());
    EXPECT_EQ(gm.timer1, timer);
    EXPECT_TRUE(gm.player) << "the turn passed to the computer under the ad";
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_FALSE(panel->activeSelf());

    // The overlay counted down meanwhile; a press on its close control closes the ad.
    const AdOverlayState overlay = net.overlay();
    ASSERT_TRUE(overlay.closeEnabled);
    const ScreenRect r = overlay.closeControl;
    const Vec2 closeAt{(r.x + r.w / 2) * float(Screen::width()),
                       (r.y + r.h / 2) * float(Screen::height())};
    finger.pointerDown(closeAt);
    engine.runFrames(1);
    EXPECT_FALSE(net.fullScreenAdShowing());
    EXPECT_EQ(Input::lastTouchTime(), Time::realtimeSinceStartup());
    finger.pointerUp(closeAt);
    engine.runSeconds(1);
    EXPECT_FALSE(Time::heldByAd());
    EXPECT_NEAR(gm.timer1, timer - 1, 0.05);
    EXPECT_TRUE(gm.player);
}

}  // namespace
}  // namespace ts
