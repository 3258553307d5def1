#pragma once
// The game's one ad manager: six interstitial placements sharing one slot, the banner at the top
// of the screen and the idle panel. It survives every scene change; a later copy of it destroys
// itself at creation. Its object's first child is the idle panel. The scene that creates it also
// holds the app-open controller, created after it, so that the manager's start-up assigns the
// controller's identifier before the controller's own start-up loads with it. It provides the
// match's and the home screen's ads while it lives.

#include <optional>
#include <string>

#include "home/home_ads.h"
#include "match/match_ads.h"
#include "platform/ads.h"
#include "platform/behaviour.h"
#include "platform/database.h"
#include "services/remote_value_log.h"

namespace ts {

class AppOpenAdScript;
class HomeScript;
class gameManager;
enum class RewardedKind;
class Button;

class AdsManager : public Behaviour, public MatchAds, public HomeAds {
  public:
    /// The live manager.
    static Ref<AdsManager> instance;
    static constexpr float kStartIdleTime = 40;

    /// Picks the identifier set: release when on (it is switched on at creation), else test.
    bool isReleaseMode = false;
    std::string settingCloseInterstitial_Id;
    std::string gameBackInterstitial_Id;
    std::string startWithComputerInterstitial_Id;
    std::string startwithPlayerInterstitial_Id;
    std::string gameWonInterstitial_Id;
    std::string gameLoseInterstitial_Id;
    std::string banner_ID;
    /// The one interstitial slot, whichever placement filled it last.
    std::optional<InterstitialAd> interstitial;
    /// The current banner.
    std::optional<BannerView> bannerView;
    /// The idle panel is up or its ad is in progress.
    bool isShowIdleAd = false;
    /// Real time since start of the last observed touch.
    double LastTime = 0;
    /// Seconds without a touch before the idle panel comes up.
    float idleTime = 40;
    /// The idle panel and its continue button (scene data).
    Ref<GameObject> idlePanel;
    Ref<Button> idleContinue;
    /// The app-open controller, found at start-up.
    Ref<AppOpenAdScript> appOpenAdScript;

    /// Rewarded unit identifiers: triple reward, watch-ad-and-play, get-more-coins.
    std::string victory3XReward_ID;
    std::string playWithReward_ID;
    std::string getMoreCoinReward_ID;
    /// One ad per rewarded placement, replaced by every request of that placement.
    std::optional<RewardedAd> victory3XReward;
    std::optional<RewardedAd> playWithReward;
    std::optional<RewardedAd> getMoreCoinReward;
    /// The placement last asked to show: "Victory3X", "PlayWithAD" or "GetMoreCoin".
    std::string currentVideoAdsType;
    /// The network reported the reward earned for the showing in progress.
    bool isAdshowed = false;

    /// The app's version name as a decimal number; 0 and `deviceVersionKnown` false when the
    /// name is not one decimal number, in which case no version is compared.
    float deviceVersion = 0;
    bool deviceVersionKnown = false;
    /// The last values read from the remote "VersionManagement" record.
    float androidMinVersion = 0, iOSMinVersion = 0;
    float androidCurrentVersion = 0, iOSCurrentVersion = 0;
    std::string androidHardUpdateMsg, androidSoftUpdateMsg, iOSHardUpdateMsg, iOSSoftUpdateMsg;
    /// The last good remote idle threshold, in seconds.
    float delayTime = kStartIdleTime;
    /// Least real time between two reads of the record ("versionCheck.readIntervalSeconds",
    /// taken at start-up). The record changes once a release; reading it every physics step
    /// cost every player about 700 requests a match.
    double versionReadSeconds = kVersionReadSeconds;
    static constexpr double kVersionReadSeconds = 1;

    /// Request: a new interstitial for the placement's identifier fills the slot and loads.
    void RequestSettingCloseInterstitialAD();
    void RequestGameBackInterstitialAD();
    void RequestStartWithComputerInterstitialAD();
    void RequestStartwithPlayerInterstitialAD();
    void RequestGameWonInterstitialAD();
    void RequestGameLoseInterstitialAD();
    /// Show: shows the slot's ad if loaded, else requests the placement and shows nothing.
    void showSettingCloseInterstitial();
    void showGameBackInterstitial();
    void showStartWithComputerInterstitial();
    void showStartWithPlayerInterstitial();
    void showGameWonInterstitial();
    void showGameLoseInterstitial();
    /// Requests all six placements; the slot ends up holding the game-lose ad.
    void LoadAllInterstitial();

    /// Requests the three rewarded placements: triple reward, watch-ad-and-play, get-more-coins.
    void LoadAllReward();
    /// Request: a new rewarded ad for the placement's identifier replaces its field and loads.
    void Requestvictory3XRewardAD();
    void RequestPlayWithRewardAD();
    void RequestGetMoreCoinRewardAD();
    /// Show: shows the placement's ad, muting the game, if loaded; else reports it unavailable
    /// and requests it again. `rewardnm` names the placement; callers test the network first.
    void showVictory3XRewardAD(const std::string& rewardnm);
    void showAdsPlayWithReward(const std::string& rewardnm);
    void ShowGetMoreCoinRewardAD(const std::string& rewardnm);

    /// Notices of the rewarded ads. A close pays the placement that showed only when the reward
    /// notice came first.
    void HandleRewardedAdLoaded(const AdNotice& notice);
    void HandleRewardedAdOpening(const AdNotice& notice);
    void HandleRewardedAdFailedToShow(const AdNotice& notice);
    void HandleUserEarnedReward(const AdNotice& notice);
    void HandleRewardedAdClosed(const AdNotice& notice);

    /// Replaces the banner with a new one at the top of the screen and loads it.
    void RequestBanner();
    /// Hides the current banner, if any.
    void HideBannerAd();

    /// Notices of a shown interstitial. A show that fails (another full-screen ad is up, the
    /// network refuses) is handled as a failed load: the game runs on and the next ad is requested.
    void HandleOnAdClosed(const AdNotice& notice);
    void HandleOnAdFailedToLoad(const AdNotice& notice);
    void HandleOnAdFailedToShow(const AdNotice& notice);

    /// Brings up the idle panel and freezes the game.
    void GameIdle();
    /// The idle panel's continue button: resume, and show an interstitial when online.
    void ContinuePlayingBtnClk();
    /// A full-screen ad other than the idle panel's own has closed. The idle watch runs on
    /// under such an ad, so the panel may have come up there; closing the ad is a touch, so
    /// the panel goes and the time scale it found comes back. Interstitials do this in their
    /// close handler, the rewarded and app-open ads call it.
    void endIdleUnderClosedAd();

    // The match's ads (hideBanner serves the home screen too).
    void hideBanner() override;
    void showInterstitial(MatchInterstitial placement) override;
    void showTripleReward() override;

    // The home screen's ads.
    void requestBanner() override;
    void showHomeInterstitial(HomeInterstitial placement, bool requestNext) override;
    void showPlayWithReward() override;
    void showGetMoreCoinReward() override;

    void awake() override;
    void start() override;
    void update() override;
    /// Starts a read of the remote version record while the network is reachable, once
    /// `versionReadSeconds` have passed since the last one and none is outstanding.
    void fixedUpdate() override;
    /// Back from the background, the record is read at the next physics step.
    void onApplicationPause(bool paused) override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;

  private:
    void requestInterstitial(const std::string& unitId);
    void requestRewarded(std::optional<RewardedAd>& slot, const std::string& unitId);
    void requestRewarded(RewardedKind kind);
    /// Shows `slot`'s ad with the game muted when loaded. True when shown.
    bool showRewarded(std::optional<RewardedAd>& slot, const std::string& rewardnm);
    /// The victory panel's 3x button refuses for a moment: no ad is ready.
    void refuseVictoryReward();
    /// Shows the slot's ad when loaded; otherwise runs `request`. True when shown.
    bool showInterstitialOr(void (AdsManager::*request)());
    void assignUnitIds();
    /// The app-open controller's guard and held ad after an interstitial closes or fails.
    void releaseAppOpenGuard();
    void hideIdlePanel();
    /// The remote version record's continuation, on the main thread.
    void readDeviceVersion();
    void startVersionCheck();
    void applyVersionRecord(const DataResult& result);
    void takeTuningValues(const DataSnapshot& record);
    void takePlatformValues(const DataSnapshot& record);
    void showUpdatePrompt();

    /// Real time at which the next read of the record may start.
    /// The time scale in force when the idle panel came up.
    float timeScaleBeforeIdle_ = 1;
    double nextVersionReadAt_ = 0;
    bool versionReadOutstanding_ = false;
    double versionReadStartedAt_ = 0;
    unsigned versionReadSerial_ = 0;
    unsigned versionSteeringSeen_ = 0;
    Ref<HomeScript> versionHomeSeen_;
    Ref<gameManager> versionMatchSeen_;
    RemoteValueLog versionLog_;
};

}  // namespace ts
