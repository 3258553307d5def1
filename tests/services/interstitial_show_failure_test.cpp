// An interstitial whose show fails (the network refuses it, or another full-screen ad is up) is
// handled as a failed load: the game runs on and the next ad is requested. On the real game: a
// whole online match whose every interstitial fails still ends, and the idle panel's continue
// goes back to watching for idleness instead of waiting for a close that never comes.

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/device/device_services.h"
#include "engine/net/database_service.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "tests/support/quick_game.h"

namespace ts {
namespace {

class InterstitialShowFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        setReachabilityOverride(true);
        overrideDatabaseFailure(true);  // the idle threshold stays the one these tests read
        AdNetwork::instance().settings().setFailToShow(AdFormat::Interstitial, true);
        from = Log::lineCount();
    }
    void TearDown() override {
        AdNetwork::instance().settings().reset();
        setReachabilityOverride(std::nullopt);
        clearDatabaseOverride();
    }

    Runtime runtime{test::quickGame(1, /*offline=*/false)};
    std::size_t from = 0;
};

TEST_F(InterstitialShowFailureTest, AMatchWhoseInterstitialsAllFailToShowStillEnds) {
    AutoplayOptions options;
    options.scene = "VsComputer";
    options.maxSeconds = 600;
    const MatchResult result = playMatch(runtime, options);
    EXPECT_TRUE(Log::contains("interstitial failed to show", from))
        << "the between-turns interstitial was never tried";
    ASSERT_TRUE(result.over) << describeResult(result);
    EXPECT_NE(result.winner, 0);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(InterstitialShowFailureTest, IdleContinueWithAFailedShowGoesBackToWatching) {
    ASSERT_TRUE(runtime.startScene("VsComputer"));
    AdsManager& ads = *AdsManager::instance;
    GameObject& panel = *ads.idlePanel;
    Button& resume = *ads.idleContinue;
    runtime.engine().runSeconds(ads.idleTime + 0.1);
    ASSERT_TRUE(ads.isShowIdleAd);
    ASSERT_TRUE(ads.interstitial && ads.interstitial->isLoaded());
    const InterstitialAd shown = *ads.interstitial;

    ads.LastTime = Time::realtimeSinceStartup();  // the press on the button is a touch
    ASSERT_TRUE(resume.click());
    runtime.engine().runFrames(2);
    EXPECT_FALSE(AdNetwork::instance().fullScreenAdShowing());
    EXPECT_FALSE(ads.isShowIdleAd);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(ads.interstitial);
    EXPECT_FALSE(ads.interstitial->sameAd(shown)) << "the next ad was requested";

    // Idle again: the panel comes back, as it would after any other way out of it.
    runtime.engine().runSeconds(ads.idleTime + 0.1);
    EXPECT_TRUE(ads.isShowIdleAd);
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace ts
