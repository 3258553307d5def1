// The ad manager in a running scene: the shared interstitial slot, closes, the banner, the idle
// watch and panel, and its survival across scene loads.

#include "platform/rendering.h"
#include "tests/services/ads_scene_fixture.h"

namespace ts::test {
namespace {

using AdsManagerTest = AdsSceneTest;

// Calls the manager directly and watches the simulated ad network, the time scale and the idle
// panel for the results. The interstitial placements share one slot, so a show call presents the
// ad held there, whichever placement it was loaded for. Loads take 0.5 s and their notices arrive
// with later frames, which is why tests call settle() before showing and step once after closing.
// The idle tests count frames of 0.125 s from the last touch, and the final test carries the
// manager through two scene loads.
TEST_F(AdsManagerTest, StartUpAssignsReleaseIdentifiersAndLeavesGameLoseInTheSlot) {
    EXPECT_TRUE(manager().isReleaseMode);
    EXPECT_EQ(manager().gameObject().name(), "AdsManager");
    EXPECT_EQ(manager().settingCloseInterstitial_Id, "rel-setting-close");
    EXPECT_EQ(manager().startwithPlayerInterstitial_Id, "rel-start-player");
    EXPECT_EQ(manager().banner_ID, "rel-banner");
    EXPECT_EQ(appOpen().appOpenAd_ID, "rel-app-open");
    EXPECT_EQ(manager().idleTime, 40.0f);
    ASSERT_TRUE(manager().interstitial);
    EXPECT_EQ(manager().interstitial->unitId(), "rel-game-lose");
}

TEST_F(AdsManagerTest, EveryShowOperationShowsWhateverTheSharedSlotHolds) {
    // Without this second the load would still be pending, and the show call would find no ad to
    // present.
    settle();
    manager().showGameBackInterstitial();
    EXPECT_EQ(onScreenUnit(), "rel-game-lose");
    EXPECT_TRUE(appOpen().isAdsShow) << "a shown interstitial guards against app-open ads";
}

TEST_F(AdsManagerTest, ClosedNoticeReleasesAppOpenGuardUnfreezesAndRefillsTheSlot) {
    settle();
    ASSERT_TRUE(appOpen().appOpenAd) << "the app-open controller loaded one at start-up";
    manager().showSettingCloseInterstitial();
    ASSERT_EQ(onScreenUnit(), "rel-game-lose");
    // Copied before the next request replaces the slot. The old and new ads have the same unit
    // identifier, so sameAd() is what tells them apart later.
    const InterstitialAd shown = *manager().interstitial;
    manager().RequestSettingCloseInterstitialAD();  // what a caller does right after showing
    EXPECT_FALSE(appOpen().isAdsShow);
    // The request above has already cleared the guard. It is set again here, along with a frozen
    // clock and the idle flag, so that the closing notice has all three to undo.
    appOpen().isAdsShow = true;
    Time::setTimeScale(0);
    manager().isShowIdleAd = true;

    ASSERT_TRUE(net.closeAd());
    EXPECT_TRUE(manager().isShowIdleAd) << "the notice waits for the frame's main-thread queue";
    engine.step();
    EXPECT_FALSE(manager().isShowIdleAd);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(appOpen().isAdsShow);
    // The held app-open ad is dropped as well, so a focus gain straight after the interstitial has
    // nothing to show.
    EXPECT_FALSE(appOpen().appOpenAd);
    ASSERT_TRUE(manager().interstitial);
    EXPECT_FALSE(manager().interstitial->sameAd(shown));
    EXPECT_EQ(manager().interstitial->unitId(), "rel-game-lose");
}

TEST_F(AdsManagerTest, ShowWithoutLoadedAdRequestsThatPlacement) {
    net.settings().setFill(AdFormat::Interstitial, false);
    // The start-up loads were requested while fill was on and are still pending. Requesting again
    // with fill off leaves a slot without a loaded ad.
    manager().LoadAllInterstitial();
    settle();
    manager().showGameWonInterstitial();
    EXPECT_EQ(onScreenUnit(), "");
    // The slot now names the placement just asked for, though no ad came up: it went from game
    // lose to game won.
    EXPECT_EQ(manager().interstitial->unitId(), "rel-game-won");

    // The turn-count interstitial of a match freezes time first; with no ad, play resumes at once.
    Time::setTimeScale(0);
    manager().showSettingCloseInterstitial();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(manager().interstitial->unitId(), "rel-setting-close");
}

TEST_F(AdsManagerTest, IdlePanelOpensOnTheFirstFramePastIdleTimeAndNotBefore) {
    const double lastTouch = manager().LastTime;
    // 40 / 0.125 is 320 frames, which lands on exactly 40.0 s. The panel is still closed there and
    // opens at 40.125 s, so the limit has to be exceeded, not just reached.
    engine.runFrames(int(40 / kStep));
    ASSERT_EQ(Time::realtimeSinceStartup() - lastTouch, 40.0);
    EXPECT_FALSE(idlePanel().activeSelf());
    EXPECT_FALSE(manager().isShowIdleAd);
    engine.step();
    EXPECT_TRUE(idlePanel().activeSelf());
    EXPECT_TRUE(manager().isShowIdleAd);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(continueButton().onClick.listenerCount(), 1u);
}

TEST_F(AdsManagerTest, HeldPointerKeepsTheIdlePanelAway) {
    inject.pointerDown({540, 960});
    // Two and a half times the idle limit, with no pointer event after the first press: holding
    // alone must keep renewing the last touch.
    engine.runSeconds(100);
    EXPECT_FALSE(manager().isShowIdleAd);
    EXPECT_FALSE(idlePanel().activeSelf());

    inject.pointerUp({540, 960});
    engine.step();
    const double lastTouch = manager().LastTime;
    EXPECT_NEAR(Time::realtimeSinceStartup() - lastTouch, kStep, 1e-9);
    // One step has already passed since the last touch, so 319 more frames make exactly 40 s, and
    // the step after them crosses the limit.
    engine.runFrames(int(40 / kStep) - 1);
    EXPECT_FALSE(manager().isShowIdleAd);
    engine.step();
    EXPECT_TRUE(manager().isShowIdleAd);
}

TEST_F(AdsManagerTest, APressOnAFullScreenAdCountsAsATouch) {
    settle();
    manager().showSettingCloseInterstitial();
    ASSERT_TRUE(net.fullScreenAdShowing());
    // Long enough for the close control to become enabled, yet still short of the 40 s idle limit.
    engine.runSeconds(30);
    const AdOverlayState overlay = net.overlay();
    ASSERT_TRUE(overlay.closeEnabled);
    const ScreenRect r = overlay.closeControl;
    // The control's rectangle is in fractions of the screen, while the pointer takes pixels. With
    // x 0.9, w 0.1 and a width of 1000, the centre is at 950.
    const Vec2 closeAt{(r.x + r.w / 2) * float(Screen::width()),
                       (r.y + r.h / 2) * float(Screen::height())};
    inject.pointerDown(closeAt);
    engine.step();
    inject.pointerUp(closeAt);
    engine.step();
    EXPECT_FALSE(net.fullScreenAdShowing());
    // 39 s after the press the panel must still be away. Counted from start-up, about 70 s have
    // gone by, so an unnoticed press would have opened it; 2 s more then pass the limit.
    engine.runSeconds(manager().idleTime - 1);
    EXPECT_FALSE(manager().isShowIdleAd) << "the idle clock did not see the press on the ad";
    engine.runSeconds(2);
    EXPECT_TRUE(manager().isShowIdleAd);
}

TEST_F(AdsManagerTest, ContinueWithLoadedAdShowsItAndStaysIdleUntilItCloses) {
    settle();
    manager().GameIdle();
    manager().GameIdle();  // shown twice: the continue button still runs once per press
    ASSERT_EQ(continueButton().onClick.listenerCount(), 1u);
    ASSERT_TRUE(continueButton().click());
    EXPECT_FALSE(idlePanel().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(onScreenUnit(), "rel-game-lose");
    EXPECT_TRUE(manager().isShowIdleAd) << "the ad of the idle panel is in progress";
    // Longer than the idle limit, to show that time alone doesn't clear the flag while the ad is
    // up.
    engine.runSeconds(60);
    EXPECT_TRUE(manager().isShowIdleAd);
    net.closeAd();
    engine.step();
    EXPECT_FALSE(manager().isShowIdleAd);
}

TEST_F(AdsManagerTest, ContinueWithoutAdOrOfflineResumesAtOnce) {
    struct Case {
        bool fill;
        bool online;
    };
    // The first case is online with no ad to give, the second has ads but no connection. Both run
    // in one scene, so each sets fill and reachability before loading again.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.online ? "no ad loaded" : "offline");
        net.settings().setFill(AdFormat::Interstitial, c.fill);
        setReachabilityOverride(c.online);
        manager().LoadAllInterstitial();
        settle();
        manager().GameIdle();
        ASSERT_TRUE(continueButton().click());
        EXPECT_FALSE(manager().isShowIdleAd);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(idlePanel().activeSelf());
        EXPECT_EQ(onScreenUnit(), "");
    }
}

TEST_F(AdsManagerTest, BannerRequestedTwiceLeavesOneBannerAtTheTop) {
    manager().RequestBanner();
    manager().RequestBanner();
    settle();
    // Counted on the network's side, where a first banner left behind by the second request would
    // still show up.
    EXPECT_EQ(net.bannerCount(), 1u);
    AdOverlayState overlay = net.overlay();
    ASSERT_TRUE(overlay.bannerShown);
    EXPECT_EQ(overlay.bannerUnitId, "rel-banner");
    EXPECT_EQ(overlay.bannerRect.y, 0.0f);

    manager().HideBannerAd();
    EXPECT_FALSE(net.overlay().bannerShown);
    EXPECT_TRUE(manager().bannerView) << "hidden, kept until the next request";
    EXPECT_EQ(net.bannerCount(), 1u);
}

TEST_F(AdsManagerTest, SceneReloadKeepsTheLiveManagerAndDestroysTheDuplicate) {
    settle();
    AdsManager* live = &manager();
    // These values differ from the configured ones, so a duplicate that ran its start-up on the
    // live manager's fields would be noticed.
    live->idleTime = 7;
    live->settingCloseInterstitial_Id = "changed";
    const InterstitialAd slot = *live->interstitial;
    live->GameIdle();  // frozen under the idle panel while the scenes change

    SceneManager::loadScene(kOtherScene);
    engine.step();
    ASSERT_EQ(AdsManager::instance.get(), live) << "survives a scene without a manager";
    SceneManager::loadScene(kAdsScene);
    // The first frame loads the scene with its second manager; the next leaves time for the
    // duplicate's destruction to finish before managers are counted.
    engine.step();
    engine.step();

    EXPECT_EQ(AdsManager::instance.get(), live);
    EXPECT_EQ(GameObject::findObjectsOfType<AdsManager>(true).size(), 1u);
    EXPECT_EQ(live->idleTime, 7.0f);
    EXPECT_EQ(live->settingCloseInterstitial_Id, "changed");
    ASSERT_TRUE(live->interstitial);
    EXPECT_TRUE(live->interstitial->sameAd(slot));
    EXPECT_TRUE(live->isShowIdleAd);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the duplicate's start-up must not run";
}

}  // namespace
}  // namespace ts::test
