// The triple reward of a won computer match through the rewarded ad "Victory3X": paid only when
// the reward notice arrives before the close, three times the stake, home 0.75 s after the
// close; an unavailable ad refuses for 1.5 s and loads again; the game is muted while it shows.

#include <gtest/gtest.h>

#include <thread>

#include "match_end_fixture.h"

namespace ts {
namespace {

class VictoryRewardTest : public test::MatchEndTest {
  protected:
    void SetUp() override {
        MatchEndTest::SetUp();
        setReachabilityOverride(true);
        winAgainstComputer();
        coinsBefore = coins();
    }
    /// Presses the 3x button; true when the victory ad came on screen.
    bool pressTriple() {
        gm->onClickof3xRewardADButton();
        auto ad = net.adOnScreen();
        return ad && ad->format == AdFormat::Rewarded && ad->unitId == ads().victory3XReward_ID;
    }

    int coinsBefore = 0;
};

TEST_F(VictoryRewardTest, WatchedAdPaysThreeTimesTheStakeAndGoesHomeAfterThreeQuarters) {
    ASSERT_TRUE(pressTriple());
    EXPECT_EQ(AudioListener::volume(), 0) << "muted while the ad shows";
    engine.runSeconds(0.5);
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(coins(), coinsBefore + 600);
    EXPECT_EQ(Prefs::getInt("RateUsShow"), 2) << "the triple reward is not the ordinary claim";
    EXPECT_TRUE(Log::contains("Get Reward by watching Ad!", logFrom));
    engine.runSeconds(0.7);
    EXPECT_FALSE(homeLoadAsked());
    engine.runSeconds(0.1);
    EXPECT_TRUE(homeLoadAsked());
    gm->WinCoin();  // the collect control is still on screen until home has loaded
    EXPECT_EQ(coins(), coinsBefore + 600);
    EXPECT_EQ(ads().victory3XReward->unitId(), ads().victory3XReward_ID);
}

TEST_F(VictoryRewardTest, RewardRaisedOnTheNetworkThreadBeforeTheCloseIsHonoured) {
    net.settings().setEarnAfterSeconds(AdFormat::Rewarded, 1);
    ASSERT_TRUE(pressTriple());
    engine.runSeconds(1.2);
    EXPECT_TRUE(ads().isAdshowed);
    EXPECT_NE(net.lastRaisingThread(), std::this_thread::get_id());
    ASSERT_TRUE(net.closeAd(false));
    engine.step();
    EXPECT_EQ(coins(), coinsBefore + 600);
}

TEST_F(VictoryRewardTest, CloseBeforeTheRewardPaysNothingAlsoAfterAnEarlierRewardedShowing) {
    // An earlier showing of another placement, watched to the end (its payout belongs to the
    // home screen, which this scene lacks; the earned flag is what matters here).
    ads().ShowGetMoreCoinRewardAD("GetMoreCoin");
    ASSERT_TRUE(net.closeAd(true));
    engine.step();
    ASSERT_TRUE(ads().isAdshowed);
    engine.runSeconds(1);

    const RewardedAd before = *ads().playWithReward;
    ASSERT_TRUE(pressTriple());
    engine.runSeconds(0.5);
    ASSERT_TRUE(net.closeAd(false));
    engine.step();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_FALSE(ads().playWithReward->sameAd(before))
        << "an unrewarded close reloads every placement";
    engine.runSeconds(1);
    EXPECT_FALSE(homeLoadAsked());
    EXPECT_TRUE(tripleButton().interactable) << "the player may try again";
    EXPECT_TRUE(pressTriple());
}

TEST_F(VictoryRewardTest, FailedShowRestoresTheSoundAndPaysNothing) {
    net.settings().setFailToShow(AdFormat::Rewarded, true);
    gm->onClickof3xRewardADButton();
    EXPECT_EQ(AudioListener::volume(), 0);
    engine.step();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_FALSE(net.fullScreenAdShowing());
}

TEST_F(VictoryRewardTest, UnavailableAdRefusesForOneAndAHalfSecondsAndLoadsAgain) {
    net.settings().setFill(AdFormat::Rewarded, false);
    ads().LoadAllReward();
    engine.runSeconds(1);
    const RewardedAd failed = *ads().victory3XReward;
    EXPECT_FALSE(pressTriple());
    EXPECT_FALSE(tripleButton().interactable);
    EXPECT_EQ(message(), "ADS NOT AVAILABLE");
    EXPECT_EQ(ads().currentVideoAdsType, "Victory3X");
    ASSERT_TRUE(ads().victory3XReward);
    EXPECT_FALSE(ads().victory3XReward->sameAd(failed)) << "another load starts";
    engine.runSeconds(1.45);
    EXPECT_FALSE(tripleButton().interactable);
    engine.runSeconds(0.1);
    EXPECT_TRUE(tripleButton().interactable);
    EXPECT_EQ(message(), "");

    // Pressed again before the new load has finished: refused again, and loading again. The
    // controller's watch, still running from the first refusal, brings the button back early.
    ASSERT_FALSE(ads().victory3XReward->isLoaded());
    const RewardedAd second = *ads().victory3XReward;
    EXPECT_FALSE(pressTriple());
    EXPECT_EQ(message(), "ADS NOT AVAILABLE");
    EXPECT_FALSE(ads().victory3XReward->sameAd(second));
    engine.runSeconds(1.55);
    EXPECT_TRUE(tripleButton().interactable);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(coins(), coinsBefore);

    net.settings().setFill(AdFormat::Rewarded, true);
    ads().Requestvictory3XRewardAD();
    engine.runSeconds(1);
    EXPECT_TRUE(pressTriple()) << "a later load that fills can be shown";
}

}  // namespace
}  // namespace ts
