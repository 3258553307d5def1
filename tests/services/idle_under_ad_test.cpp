// The idle watch keeps running under a full-screen ad, so a player who sits on an ad past the
// idle threshold finds the idle panel raised beneath it. Closing the ad is a touch: on the real
// game, the panel is gone once the ad closes, play runs at the time scale it had, and the watch
// goes on as before.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/device/device_services.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/net/database_service.h"
#include "home/home_script.h"
#include "home/settings_panel.h"
#include "home/striker_shop.h"
#include "match/match_ads.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "services/ads_manager.h"
#include "tests/support/quick_game.h"

namespace ts {
namespace {

struct AdUnderIdle {
    const char* name;
    const char* scene;
    std::function<void()> show;  ///< puts the ad up as the game's own flow does
};

class IdleUnderAdTest : public ::testing::TestWithParam<AdUnderIdle> {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        setReachabilityOverride(true);
        overrideDatabaseFailure(true);  // the idle threshold stays the start-up one
    }
    void TearDown() override {
        AdNetwork::instance().settings().reset();
        setReachabilityOverride(std::nullopt);
        clearDatabaseOverride();
    }

    /// Presses the ad's close control as a finger would.
    void pressClose() {
        const ScreenRect r = AdNetwork::instance().overlay().closeControl;
        const Vec2 at{(r.x + r.w / 2) * float(Screen::width()),
                      (r.y + r.h / 2) * float(Screen::height())};
        InputInjector finger(*InputSystem::current());
        finger.pointerDown(at);
        runtime.engine().step();
        finger.pointerUp(at);
        runtime.engine().runFrames(2);
    }

    Runtime runtime{test::quickGame(1, /*offline=*/false)};
};

TEST_P(IdleUnderAdTest, ClosingTheAdTakesDownAnIdlePanelThatCameUpUnderIt) {
    const AdUnderIdle& c = GetParam();
    ASSERT_TRUE(runtime.startScene(c.scene));
    runtime.engine().runSeconds(3);  // the ads loaded at start-up are in
    AdsManager& ads = *AdsManager::instance;
    GameObject& panel = *ads.idlePanel;
    ASSERT_FALSE(ads.isShowIdleAd);

    c.show();
    runtime.engine().step();
    ASSERT_TRUE(AdNetwork::instance().fullScreenAdShowing());
    ads.LastTime = Time::realtimeSinceStartup();  // the press that asked for the ad
    runtime.engine().runSeconds(ads.idleTime + 1);
    ASSERT_TRUE(AdNetwork::instance().fullScreenAdShowing());
    ASSERT_TRUE(panel.activeSelf()) << "the idle panel came up under the ad";
    ASSERT_TRUE(ads.isShowIdleAd);

    pressClose();
    ASSERT_FALSE(AdNetwork::instance().fullScreenAdShowing());
    EXPECT_FALSE(panel.activeSelf()) << "the idle panel outlived the ad it came up under";
    EXPECT_FALSE(ads.isShowIdleAd);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Watching again: the next stretch without a touch brings the panel up, and it freezes.
    runtime.engine().runSeconds(ads.idleTime - 1);
    EXPECT_FALSE(panel.activeSelf());
    runtime.engine().runSeconds(2);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(ads.isShowIdleAd);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, IdleUnderAdTest,
    ::testing::Values(AdUnderIdle{"SettingsCloseInterstitial", "HomeScene",
                                  [] {
                                      HomeScript::instance->settings->open();
                                      HomeScript::instance->onCloseButtonClicked();
                                  }},
                      AdUnderIdle{"GetMoreCoinsRewarded", "HomeScene",
                                  [] { HomeScript::instance->shop->watchAdForCoins(); }},
                      // As the match shows it between turns: frozen first, then the ad.
                      AdUnderIdle{"BetweenTurnsInterstitial", "VsComputer",
                                  [] {
                                      Time::setTimeScale(0);
                                      AdsManager::instance->showInterstitial(
                                          MatchInterstitial::BetweenTurns);
                                  }}),
    [](const ::testing::TestParamInfo<AdUnderIdle>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ts
