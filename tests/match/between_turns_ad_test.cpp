// The between-turns interstitial: after every fourth handover from player 1 to player 2, with
// the network reachable; without network nothing is shown and the count still restarts.

#include <gtest/gtest.h>

#include "assets/scenes/ads_manager_builder.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_network_system.h"
#include "scenes/built_scene_fixture.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

class BetweenTurnsAdTest : public test::MatchSceneTest {
  protected:
    AdNetworkSystem adSystem;

    void SetUp() override {
        MatchSceneTest::SetUp();
        engine.addSystem(adSystem);
        AdNetwork::instance().settings().setFill(AdFormat::Interstitial, true);
        AdNetwork::instance().settings().setLoadSeconds(AdFormat::Interstitial, 0.5);
        buildAdsManagerObject();
        engine.runFrames(1);
        ASSERT_TRUE(AdsManager::instance);
    }
    void TearDown() override {
        engine.removeSystem(adSystem);
        MatchSceneTest::TearDown();
    }
    /// A shot that hits nothing; returns in the frame of the handover.
    void quietShot() {
        shoot({0.3f, 0, 0});
        runUntil([&] { return gm->settleCheckRunning; }, 2);
        runUntil([&] { return !gm->settleCheckRunning; }, 5);
        ASSERT_FALSE(gm->settleCheckRunning);
    }
    /// One shot by each side; true when the loading cover came up at either handover.
    bool round() {
        quietShot();
        bool cover = gm->adsLoadingPanel->activeSelf();
        quietShot();
        return cover || gm->adsLoadingPanel->activeSelf();
    }
};

TEST_F(BetweenTurnsAdTest, FourthHandoverFromPlayer1ShowsTheCoverThenTheInterstitial) {
    setReachabilityOverride(true);
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(round()) << r;
    EXPECT_EQ(gm->turnCount, 3);
    quietShot();
    EXPECT_FALSE(gm->player);
    EXPECT_EQ(gm->turnCount, 0);
    EXPECT_TRUE(gm->adsLoadingPanel->activeSelf());
    EXPECT_FALSE(AdNetwork::instance().fullScreenAdShowing());
    engine.runSeconds(0.15);
    EXPECT_TRUE(gm->adsLoadingPanel->activeSelf());
    engine.runSeconds(0.1);
    EXPECT_FALSE(gm->adsLoadingPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);  // the match is frozen under the ad
    EXPECT_TRUE(AdNetwork::instance().fullScreenAdShowing());
    float timerBefore = gm->timer2;
    engine.runSeconds(2);
    EXPECT_EQ(gm->timer2, timerBefore);
    AdNetwork::instance().closeAd();
    engine.runFrames(2);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BetweenTurnsAdTest, WithoutNetworkNoCoverAndTheCountRestarts) {
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(round()) << r;
    EXPECT_EQ(gm->turnCount, 0);
    quietShot();
    EXPECT_EQ(gm->turnCount, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AdNetwork::instance().fullScreenAdShowing());
}

TEST_F(BetweenTurnsAdTest, Player2HandoversAndExtraShotsDoNotCount) {
    setReachabilityOverride(true);
    quietShot();  // player 1 -> player 2
    quietShot();  // player 2 -> player 1
    EXPECT_EQ(gm->turnCount, 1);
    shoot({0.3f, 0, 0});
    engine.runSeconds(1.2);
    sink(marbleBody(0));  // player 1 sinks its own marble: shoots again, no count
    runUntil([&] { return !gm->settleCheckRunning && gm->placing; }, 5);
    EXPECT_TRUE(gm->player);
    EXPECT_EQ(gm->turnCount, 1);
}

}  // namespace
}  // namespace ts
