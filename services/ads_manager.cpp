#include "services/ads_manager.h"

#include <algorithm>

#include "home/home_script.h"
#include "match/game_manager.h"
#include "match/timer.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/app_open_ad_script.h"

namespace ts {
namespace {

constexpr float kRefusalSeconds = 1.5f;

constexpr const char* kVictory3X = "Victory3X";
constexpr const char* kPlayWithAD = "PlayWithAD";
constexpr const char* kGetMoreCoin = "GetMoreCoin";

// Configuration key of one identifier: "adUnits.<set>.<field>", falling back to the set's shared
// identifier of that kind ("adUnits.test.interstitial"), which is how the test set is written.
std::string unitId(bool release, std::string_view field, std::string_view kind) {
    const std::string set = std::string("adUnits.") + (release ? "release." : "test.");
    const std::string own = set + std::string(field);
    if (Config::has(own)) return Config::getString(own);
    return Config::getString(set + std::string(kind), own);
}

using Handler = void (AdsManager::*)(const AdNotice&);

// A shown ad may outlive the manager: its notices reach the manager only while it lives.
AdHandler bound(AdsManager& manager, Handler handler) {
    return [self = Ref<AdsManager>(manager), handler](const AdNotice& notice) {
        if (self) (self.get()->*handler)(notice);
    };
}

}  // namespace

Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    isReleaseMode = true;
    if (instance && instance.get() != this) {
        // Out of the running world now (none of its steps run), freed at the end of the frame.
        gameObject().setActive(false);
        ts::destroy(&gameObject());
        return;
    }
    GameObject::dontDestroyOnLoad(gameObject());
    instance = this;
    readDeviceVersion();
    provideWhileAlive(*this);
    provideHomeAdsWhileAlive(*this);
}

void AdsManager::start() {
    isShowIdleAd = false;
    idleTime = kStartIdleTime;
    LastTime = Time::realtimeSinceStartup();
    Time::setTimeScale(1);
    gameObject().setName("AdsManager");
    appOpenAdScript = GameObject::findObjectOfType<AppOpenAdScript>();
    assignUnitIds();
    startVersionCheck();
    LoadAllInterstitial();
    LoadAllReward();
}

void AdsManager::assignUnitIds() {
    const bool r = isReleaseMode;
    settingCloseInterstitial_Id = unitId(r, "settingCloseInterstitial_Id", "interstitial");
    gameBackInterstitial_Id = unitId(r, "gameBackInterstitial_Id", "interstitial");
    startWithComputerInterstitial_Id =
        unitId(r, "startWithComputerInterstitial_Id", "interstitial");
    startwithPlayerInterstitial_Id = unitId(r, "startwithPlayerInterstitial_Id", "interstitial");
    gameWonInterstitial_Id = unitId(r, "gameWonInterstitial_Id", "interstitial");
    gameLoseInterstitial_Id = unitId(r, "gameLoseInterstitial_Id", "interstitial");
    victory3XReward_ID = unitId(r, "victory3XReward_ID", "rewarded");
    playWithReward_ID = unitId(r, "playWithReward_ID", "rewarded");
    getMoreCoinReward_ID = unitId(r, "getMoreCoinReward_ID", "rewarded");
    banner_ID = unitId(r, "banner_ID", "banner");
    if (appOpenAdScript) appOpenAdScript->appOpenAd_ID = unitId(r, "appOpenAd_ID", "appOpen");
}

void AdsManager::onDestroy() {
    stopProviding();
    stopProvidingHomeAds();
    if (interstitial) interstitial->destroy();
}

// ---- interstitials ----

void AdsManager::requestInterstitial(const std::string& unitId) {
    if (appOpenAdScript) appOpenAdScript->isAdsShow = false;
    interstitial = InterstitialAd(unitId);
    interstitial->load(AdRequest{});
}

void AdsManager::RequestSettingCloseInterstitialAD() {
    requestInterstitial(settingCloseInterstitial_Id);
}
void AdsManager::RequestGameBackInterstitialAD() {
    requestInterstitial(gameBackInterstitial_Id);
}
void AdsManager::RequestStartWithComputerInterstitialAD() {
    requestInterstitial(startWithComputerInterstitial_Id);
}
void AdsManager::RequestStartwithPlayerInterstitialAD() {
    requestInterstitial(startwithPlayerInterstitial_Id);
}
void AdsManager::RequestGameWonInterstitialAD() {
    requestInterstitial(gameWonInterstitial_Id);
}
void AdsManager::RequestGameLoseInterstitialAD() {
    requestInterstitial(gameLoseInterstitial_Id);
}

void AdsManager::LoadAllInterstitial() {
    RequestSettingCloseInterstitialAD();
    RequestGameBackInterstitialAD();
    RequestStartWithComputerInterstitialAD();
    RequestStartwithPlayerInterstitialAD();
    RequestGameWonInterstitialAD();
    RequestGameLoseInterstitialAD();
}

bool AdsManager::showInterstitialOr(void (AdsManager::*request)()) {
    if (interstitial && interstitial->isLoaded()) {
        if (appOpenAdScript) appOpenAdScript->isAdsShow = true;
        interstitial->on(AdNoticeKind::FailedToLoad,
                         bound(*this, &AdsManager::HandleOnAdFailedToLoad));
        interstitial->on(AdNoticeKind::FailedToShow,
                         bound(*this, &AdsManager::HandleOnAdFailedToShow));
        interstitial->on(AdNoticeKind::Closed, bound(*this, &AdsManager::HandleOnAdClosed));
        interstitial->show();
        return true;
    }
    (this->*request)();
    return false;
}

void AdsManager::showSettingCloseInterstitial() {
    if (showInterstitialOr(&AdsManager::RequestSettingCloseInterstitialAD)) return;
    isShowIdleAd = false;
    Time::setTimeScale(1);
}

void AdsManager::showGameBackInterstitial() {
    showInterstitialOr(&AdsManager::RequestGameBackInterstitialAD);
}
void AdsManager::showStartWithComputerInterstitial() {
    showInterstitialOr(&AdsManager::RequestStartWithComputerInterstitialAD);
}
void AdsManager::showStartWithPlayerInterstitial() {
    showInterstitialOr(&AdsManager::RequestStartwithPlayerInterstitialAD);
}
void AdsManager::showGameWonInterstitial() {
    showInterstitialOr(&AdsManager::RequestGameWonInterstitialAD);
}
void AdsManager::showGameLoseInterstitial() {
    showInterstitialOr(&AdsManager::RequestGameLoseInterstitialAD);
}

void AdsManager::releaseAppOpenGuard() {
    if (!appOpenAdScript) return;
    appOpenAdScript->isAdsShow = false;
    appOpenAdScript->appOpenAd.reset();
}

void AdsManager::HandleOnAdClosed(const AdNotice&) {
    releaseAppOpenGuard();
    hideIdlePanel();  // it may have come up while this ad was on screen
    isShowIdleAd = false;
    Time::setTimeScale(1);
    LoadAllInterstitial();
}

void AdsManager::HandleOnAdFailedToLoad(const AdNotice&) {
    hideIdlePanel();
    isShowIdleAd = false;
    Time::setTimeScale(1);
    showSettingCloseInterstitial();
    releaseAppOpenGuard();
}

void AdsManager::HandleOnAdFailedToShow(const AdNotice& notice) {
    Log::warning("interstitial failed to show: " + notice.error.message);
    // Showing again from here could meet the same refusal every frame; the next ad is only
    // requested, as showSettingCloseInterstitial does when nothing is loaded.
    hideIdlePanel();
    isShowIdleAd = false;
    Time::setTimeScale(1);
    RequestSettingCloseInterstitialAD();
    releaseAppOpenGuard();
}

// ---- the match's ads ----

void AdsManager::hideBanner() {
    HideBannerAd();
}

void AdsManager::showInterstitial(MatchInterstitial placement) {
    switch (placement) {
        case MatchInterstitial::BetweenTurns:
            showSettingCloseInterstitial();
            RequestSettingCloseInterstitialAD();
            return;
        case MatchInterstitial::GameWon:
            showGameWonInterstitial();
            RequestGameWonInterstitialAD();
            return;
        case MatchInterstitial::GameLose:
            showGameLoseInterstitial();
            RequestGameLoseInterstitialAD();
            return;
        case MatchInterstitial::GameBack:
            showGameBackInterstitial();
            RequestGameBackInterstitialAD();
            return;
    }
}

void AdsManager::showTripleReward() {
    showVictory3XRewardAD(kVictory3X);
}

// ---- the home screen's ads ----

void AdsManager::requestBanner() {
    RequestBanner();
}

void AdsManager::showHomeInterstitial(HomeInterstitial placement, bool requestNext) {
    switch (placement) {
        case HomeInterstitial::SettingClose:
            showSettingCloseInterstitial();
            if (requestNext) RequestSettingCloseInterstitialAD();
            return;
        case HomeInterstitial::GameBack:
            showGameBackInterstitial();
            if (requestNext) RequestGameBackInterstitialAD();
            return;
    }
}

void AdsManager::showPlayWithReward() {
    showAdsPlayWithReward(kPlayWithAD);
}

void AdsManager::showGetMoreCoinReward() {
    ShowGetMoreCoinRewardAD(kGetMoreCoin);
}

// ---- rewarded ----

void AdsManager::LoadAllReward() {
    Log::info("reward request");
    Requestvictory3XRewardAD();
    RequestPlayWithRewardAD();
    RequestGetMoreCoinRewardAD();
}

void AdsManager::requestRewarded(std::optional<RewardedAd>& slot, const std::string& unitId) {
    slot = RewardedAd(unitId);
    slot->on(AdNoticeKind::Loaded, bound(*this, &AdsManager::HandleRewardedAdLoaded));
    slot->on(AdNoticeKind::Opened, bound(*this, &AdsManager::HandleRewardedAdOpening));
    slot->on(AdNoticeKind::FailedToShow, bound(*this, &AdsManager::HandleRewardedAdFailedToShow));
    slot->on(AdNoticeKind::RewardEarned, bound(*this, &AdsManager::HandleUserEarnedReward));
    slot->on(AdNoticeKind::Closed, bound(*this, &AdsManager::HandleRewardedAdClosed));
    slot->load(AdRequest{});
}

void AdsManager::Requestvictory3XRewardAD() {
    requestRewarded(victory3XReward, victory3XReward_ID);
}
void AdsManager::RequestPlayWithRewardAD() {
    requestRewarded(playWithReward, playWithReward_ID);
}
void AdsManager::RequestGetMoreCoinRewardAD() {
    requestRewarded(getMoreCoinReward, getMoreCoinReward_ID);
}

bool AdsManager::showRewarded(std::optional<RewardedAd>& slot, const std::string& rewardnm) {
    currentVideoAdsType = rewardnm;
    if (!slot || !slot->isLoaded()) return false;
    // A reward earned in an earlier showing must not pay for this one.
    isAdshowed = false;
    slot->show();
    AudioListener::setVolume(0);
    return true;
}

void AdsManager::showVictory3XRewardAD(const std::string& rewardnm) {
    if (showRewarded(victory3XReward, rewardnm)) return;
    refuseVictoryReward();
}

void AdsManager::refuseVictoryReward() {
    gameManager* match = gameManager::instance.get();
    Ref<Button> button = match ? match->view.victory.tripleReward : Ref<Button>();
    Ref<Text> label = match ? match->view.victory.message : Ref<Text>();
    if (button) button->interactable = false;
    if (label) label->text = "ADS NOT AVAILABLE";
    Requestvictory3XRewardAD();
    Timer::Schedule(*this, kRefusalSeconds, [button, label] {
        if (button) button->interactable = true;
        if (label) label->text.clear();
    });
}

void AdsManager::showAdsPlayWithReward(const std::string& rewardnm) {
    if (showRewarded(playWithReward, rewardnm)) return;
    Log::info("reward fail");
    // The match starts anyway, without a fee, once the refusal has shown.
    if (HomeScript* home = HomeScript::instance.get()) {
        home->refuseWatchAdAndPlay("ADS NOT AVAILABLE.");
    } else {
        Log::error("watch-ad-and-play refused with no home screen");
    }
    RequestPlayWithRewardAD();
}

void AdsManager::ShowGetMoreCoinRewardAD(const std::string& rewardnm) {
    if (showRewarded(getMoreCoinReward, rewardnm)) return;
    if (HomeScript* home = HomeScript::instance.get()) home->refuseCoinAd("ADS NOT AVAILABLE.");
    RequestGetMoreCoinRewardAD();
}

void AdsManager::HandleRewardedAdLoaded(const AdNotice&) {
    Log::info("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdOpening(const AdNotice&) {
    Log::info("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(const AdNotice&) {
    releaseAppOpenGuard();
    endIdleUnderClosedAd();
    AudioListener::setVolume(1);
    LoadAllReward();
}

void AdsManager::HandleUserEarnedReward(const AdNotice&) {
    isAdshowed = true;
}

void AdsManager::HandleRewardedAdClosed(const AdNotice&) {
    releaseAppOpenGuard();
    endIdleUnderClosedAd();
    AudioListener::setVolume(1);
    if (!isAdshowed) {
        LoadAllReward();
        return;
    }
    if (currentVideoAdsType == kVictory3X) {
        if (gameManager* match = gameManager::instance.get()) {
            match->Win3xReward();
        } else {
            Log::error("triple reward earned with no match controller; nothing paid");
        }
        Requestvictory3XRewardAD();
    } else if (currentVideoAdsType == kPlayWithAD) {
        SceneManager::loadScene("VsComputer");
        RequestPlayWithRewardAD();
    } else if (currentVideoAdsType == kGetMoreCoin) {
        if (HomeScript* home = HomeScript::instance.get()) {
            home->getMoreCoin();
        } else {
            Log::error("coin reward earned with no home screen; nothing paid");
        }
        RequestGetMoreCoinRewardAD();
    } else {
        Log::info("Incorrect Ads Type");
    }
}

// ---- banner ----

void AdsManager::RequestBanner() {
    Log::info("banner ");
    if (bannerView) bannerView->destroy();
    bannerView = BannerView(banner_ID, AdSize::anchoredAdaptive(), AdPosition::Top);
    bannerView->load(AdRequest{});
}

void AdsManager::HideBannerAd() {
    if (bannerView) bannerView->hide();
}

void AdsManager::inspect(Inspector& inspector) {
    inspector.field("instance", instance);
    inspector.field("isReleaseMode", isReleaseMode);
    inspector.field("settingCloseInterstitial_Id", settingCloseInterstitial_Id);
    inspector.field("gameBackInterstitial_Id", gameBackInterstitial_Id);
    inspector.field("startWithComputerInterstitial_Id", startWithComputerInterstitial_Id);
    inspector.field("startwithPlayerInterstitial_Id", startwithPlayerInterstitial_Id);
    inspector.field("gameWonInterstitial_Id", gameWonInterstitial_Id);
    inspector.field("gameLoseInterstitial_Id", gameLoseInterstitial_Id);
    inspector.field("banner_ID", banner_ID);
    inspector.field("victory3XReward_ID", victory3XReward_ID);
    inspector.field("playWithReward_ID", playWithReward_ID);
    inspector.field("getMoreCoinReward_ID", getMoreCoinReward_ID);
    inspector.field("currentVideoAdsType", currentVideoAdsType);
    inspector.field("isAdshowed", isAdshowed);
    inspector.field("isShowIdleAd", isShowIdleAd);
    inspector.field("LastTime", LastTime);
    inspector.field("idleTime", idleTime);
    inspector.field("deviceVersion", deviceVersion);
    inspector.field("delayTime", delayTime);
    inspector.field("androidMinVersion", androidMinVersion);
    inspector.field("androidCurrentVersion", androidCurrentVersion);
    inspector.field("iOSMinVersion", iOSMinVersion);
    inspector.field("iOSCurrentVersion", iOSCurrentVersion);
    inspector.field("androidHardUpdateMsg", androidHardUpdateMsg);
    inspector.field("androidSoftUpdateMsg", androidSoftUpdateMsg);
    inspector.field("iOSHardUpdateMsg", iOSHardUpdateMsg);
    inspector.field("iOSSoftUpdateMsg", iOSSoftUpdateMsg);
    inspector.field("appOpenAdScript", appOpenAdScript);
    // The ad objects show as the unit they were made for.
    auto unitOf = [](const auto& ad) {
        return ad ? std::optional<std::string>(ad->unitId()) : std::nullopt;
    };
    inspector.shown("interstitial", unitOf(interstitial));
    inspector.shown("bannerView", unitOf(bannerView));
    inspector.shown("victory3XReward", unitOf(victory3XReward));
    inspector.shown("playWithReward", unitOf(playWithReward));
    inspector.shown("getMoreCoinReward", unitOf(getMoreCoinReward));
    inspector.operation("RequestSettingCloseInterstitialAD",
                        [this] { RequestSettingCloseInterstitialAD(); });
    inspector.operation("RequestGameBackInterstitialAD",
                        [this] { RequestGameBackInterstitialAD(); });
    inspector.operation("RequestStartWithComputerInterstitialAD",
                        [this] { RequestStartWithComputerInterstitialAD(); });
    inspector.operation("RequestStartwithPlayerInterstitialAD",
                        [this] { RequestStartwithPlayerInterstitialAD(); });
    inspector.operation("RequestGameWonInterstitialAD", [this] { RequestGameWonInterstitialAD(); });
    inspector.operation("RequestGameLoseInterstitialAD",
                        [this] { RequestGameLoseInterstitialAD(); });
    inspector.operation("showSettingCloseInterstitial", [this] { showSettingCloseInterstitial(); });
    inspector.operation("showGameBackInterstitial", [this] { showGameBackInterstitial(); });
    inspector.operation("showStartWithComputerInterstitial",
                        [this] { showStartWithComputerInterstitial(); });
    inspector.operation("showStartWithPlayerInterstitial",
                        [this] { showStartWithPlayerInterstitial(); });
    inspector.operation("showGameWonInterstitial", [this] { showGameWonInterstitial(); });
    inspector.operation("showGameLoseInterstitial", [this] { showGameLoseInterstitial(); });
    inspector.operation("LoadAllInterstitial", [this] { LoadAllInterstitial(); });
    inspector.operation("LoadAllReward", [this] { LoadAllReward(); });
    inspector.operation("Requestvictory3XRewardAD", [this] { Requestvictory3XRewardAD(); });
    inspector.operation("RequestPlayWithRewardAD", [this] { RequestPlayWithRewardAD(); });
    inspector.operation("RequestGetMoreCoinRewardAD", [this] { RequestGetMoreCoinRewardAD(); });
    auto withName = [](auto show) {
        return [show](const Arg& a) {
            if (auto* name = std::get_if<std::string>(&a)) show(*name);
        };
    };
    inspector.operation("showVictory3XRewardAD",
                        withName([this](const std::string& n) { showVictory3XRewardAD(n); }));
    inspector.operation("showAdsPlayWithReward",
                        withName([this](const std::string& n) { showAdsPlayWithReward(n); }));
    inspector.operation("ShowGetMoreCoinRewardAD",
                        withName([this](const std::string& n) { ShowGetMoreCoinRewardAD(n); }));
    inspector.operation("RequestBanner", [this] { RequestBanner(); });
    inspector.operation("HideBannerAd", [this] { HideBannerAd(); });
    inspector.operation("GameIdle", [this] { GameIdle(); });
    inspector.operation("ContinuePlayingBtnClk", [this] { ContinuePlayingBtnClk(); });
    // The notice handlers ignore the notice, so one from outside carries nothing.
    for (auto [name, handler] :
         {std::pair{"HandleOnAdClosed", &AdsManager::HandleOnAdClosed},
          {"HandleOnAdFailedToLoad", &AdsManager::HandleOnAdFailedToLoad},
          {"HandleRewardedAdLoaded", &AdsManager::HandleRewardedAdLoaded},
          {"HandleRewardedAdOpening", &AdsManager::HandleRewardedAdOpening},
          {"HandleRewardedAdFailedToShow", &AdsManager::HandleRewardedAdFailedToShow},
          {"HandleUserEarnedReward", &AdsManager::HandleUserEarnedReward},
          {"HandleRewardedAdClosed", &AdsManager::HandleRewardedAdClosed}})
        inspector.operation(name, [this, handler = handler] { (this->*handler)(AdNotice{}); });
}

}  // namespace ts
