// The app-open controller: shown at focus gains with the ad held from an earlier load, guarded by
// the ad manager around interstitials.

#include "tests/services/ads_scene_fixture.h"

namespace ts::test {
namespace {

// Follows the app-open ad through its life: held after a load, shown at a focus gain, then dropped
// when it is dismissed or fails to appear. A focus gain normally tries to show the held ad and
// also starts a load, so an ad on screen and a newer held one can exist together. Tests copy the
// held ad before acting and compare with sameAd(), since the unit identifiers are equal. Setup
// ends with one ad loaded, and notices need a further frame to arrive.
class AppOpenAdScriptTest : public AdsSceneTest {
  protected:
    // The base setup comes first because it builds the scene and sets the ad network's fill and
    // load times, which settle() relies on.
    void SetUp() override {
        AdsSceneTest::SetUp();
        settle();
        ASSERT_TRUE(appOpen().appOpenAd) << "start-up loaded one with the assigned identifier";
        ASSERT_EQ(appOpen().appOpenAd->unitId(), "rel-app-open");
    }
    /// Delivers a focus gain and returns the log lines it produced in the same frame.
    std::vector<std::string> focusGain() {
        // Marks the current end of the log, so that lines from setup or earlier focus gains stay
        // out of the result.
        const std::size_t first = Log::lineCount();
        engine.sendFocus(true);
        return Log::linesSince(first);
    }
    /// Shows the held ad through a focus gain and lets its notices arrive.
    void showHeldAd() {
        // This focus gain also starts a load, so a replacement is pending when the helper returns.
        focusGain();
        engine.step();
        ASSERT_EQ(net.adOnScreen()->format, AdFormat::AppOpen);
        ASSERT_TRUE(appOpen().isShowingAd);
    }
};

using Lines = std::vector<std::string>;

TEST_F(AppOpenAdScriptTest, FocusGainShowsTheHeldAdAndStartsAFreshLoad) {
    engine.sendFocus(false);
    EXPECT_FALSE(net.fullScreenAdShowing()) << "losing focus does nothing";
    const AppOpenAd held = *appOpen().appOpenAd;
    // The second line tells the outcome: "pause shown" when an ad was put up, "pause failed" when
    // none could be.
    EXPECT_EQ(focusGain(), (Lines{"pause 2", "pause shown"}));
    EXPECT_EQ(onScreenUnit(), "rel-app-open");
    EXPECT_FALSE(appOpen().isShowingAd) << "set by the presented notice, a frame later";
    const std::size_t first = Log::lineCount();
    engine.step();
    EXPECT_TRUE(appOpen().isShowingAd);
    EXPECT_TRUE(Log::contains("Displayed app open ad", first));
    EXPECT_TRUE(Log::contains("Recorded ad impression", first));
    EXPECT_TRUE(Log::contains("Received paid event", first));
    settle();
    ASSERT_TRUE(appOpen().appOpenAd);
    EXPECT_FALSE(appOpen().appOpenAd->sameAd(held)) << "the focus gain's load replaced it";
}

TEST_F(AppOpenAdScriptTest, FocusGainDuringAnInterstitialDoesNothing) {
    manager().showGameBackInterstitial();
    ASSERT_TRUE(appOpen().isAdsShow);
    const AppOpenAd held = *appOpen().appOpenAd;
    // An empty log means the guard stopped the handler before even its first line, "pause 2".
    EXPECT_TRUE(focusGain().empty());
    // One second is twice the load time, so a load started by mistake would have replaced the held
    // ad by now.
    settle();
    EXPECT_EQ(onScreenUnit(), "rel-game-lose");
    ASSERT_TRUE(appOpen().appOpenAd);
    EXPECT_TRUE(appOpen().appOpenAd->sameAd(held)) << "no load was started";
}

TEST_F(AppOpenAdScriptTest, FocusGainWhileShowingOnlyStartsALoad) {
    showHeldAd();
    // Copied before settling, while the slot still holds the ad on screen and the loads are
    // pending.
    const AppOpenAd showing = *appOpen().appOpenAd;
    EXPECT_EQ(focusGain(), (Lines{"pause 2", "pause failed"}));
    settle();
    EXPECT_EQ(net.adOnScreen()->format, AdFormat::AppOpen);
    ASSERT_TRUE(appOpen().appOpenAd);
    EXPECT_FALSE(appOpen().appOpenAd->sameAd(showing)) << "the new load replaced the held ad";
}

TEST_F(AppOpenAdScriptTest, DismissalDropsEvenANewerHeldAdAndLoadsAgain) {
    showHeldAd();
    const AppOpenAd showing = *appOpen().appOpenAd;
    focusGain();
    settle();
    const AppOpenAd newer = *appOpen().appOpenAd;
    ASSERT_FALSE(newer.sameAd(showing));

    net.closeAd();
    // Marked after closeAd() because the closing notice is handled in the next frame.
    const std::size_t first = Log::lineCount();
    engine.step();
    EXPECT_TRUE(Log::contains("Closed app open ad", first));
    EXPECT_FALSE(appOpen().isShowingAd);
    // Dismissal also starts a load, but only 0.125 s of its 0.5 s have passed, so the empty slot
    // can still be seen here.
    EXPECT_FALSE(appOpen().appOpenAd) << "the newer ad went with the dismissal";
    settle();
    ASSERT_TRUE(appOpen().appOpenAd);
    EXPECT_FALSE(appOpen().appOpenAd->sameAd(newer));
    EXPECT_FALSE(appOpen().appOpenAd->sameAd(showing));
}

TEST_F(AppOpenAdScriptTest, AfterAnInterstitialClosesAFocusGainShowsNothingAndLoads) {
    manager().showGameBackInterstitial();
    net.closeAd();
    engine.step();
    ASSERT_FALSE(appOpen().isAdsShow);
    // The interstitial's closing notice emptied the slot, so the focus gain below has nothing to
    // show and can only load.
    ASSERT_FALSE(appOpen().appOpenAd);
    EXPECT_EQ(focusGain(), (Lines{"pause 2", "pause failed"}));
    EXPECT_FALSE(net.fullScreenAdShowing());
    settle();
    EXPECT_TRUE(appOpen().appOpenAd);
}

TEST_F(AppOpenAdScriptTest, FailedLoadKeepsTheHeldAd) {
    net.settings().setFill(AdFormat::AppOpen, false);
    const AppOpenAd held = *appOpen().appOpenAd;
    const std::size_t first = Log::lineCount();
    // Called directly, so no focus gain tries to show the ad and a change in the slot could come
    // only from this load.
    appOpen().LoadAppOpenAd();
    settle();
    EXPECT_TRUE(Log::contains("Failed to load the ad. ", first));
    ASSERT_TRUE(appOpen().appOpenAd);
    EXPECT_TRUE(appOpen().appOpenAd->sameAd(held));
}

TEST_F(AppOpenAdScriptTest, FailedPresentationDropsTheAdLogsTheReasonAndReloads) {
    // Fill stays on: showing fails while loading still works, which lets the reload at the end
    // succeed.
    net.settings().setFailToShow(AdFormat::AppOpen, true);
    appOpen().ShowAppOpenAd();
    const std::size_t first = Log::lineCount();
    engine.step();
    EXPECT_TRUE(Log::contains("Failed to present the ad (reason: The ad failed to show.)", first));
    EXPECT_FALSE(appOpen().appOpenAd);
    EXPECT_FALSE(appOpen().isShowingAd);
    settle();
    EXPECT_TRUE(appOpen().appOpenAd);
}

}  // namespace
}  // namespace ts::test
