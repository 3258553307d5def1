/*
 * Runs the game's ads from one surviving manager object: it picks unit identifiers from
 * configuration, keeps one interstitial slot and one banner, and hands rewarded requests on by
 * table row. awake claims the shared instance and registers the manager as a provider; start then
 * fills in the identifiers and loads the first ads, in that order because requests read the
 * identifier members. Game code asks for a placement, showInterstitialOr shows what the slot holds
 * or requests a new ad, and the notice handlers put the time scale, the idle flag and the app-open
 * state back afterwards. The same placement tables drive identifiers, loading and the inspector's
 * member list.
 */
#include "services/ads_manager.h"

#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/time.h"
#include "services/ad_placements.h"
#include "services/app_open_ad_script.h"

namespace ts {
namespace {

// Configuration key of one identifier: "adUnits.<set>.<field>", falling back to the set's shared
// identifier of that kind ("adUnits.test.interstitial"), which is how the test set is written.
std::string unitId(bool release, std::string_view field, std::string_view kind) {
    // With release false, field "gameWonInterstitial_Id" and kind "interstitial", the key tried
    // first is "adUnits.test.gameWonInterstitial_Id", then "adUnits.test.interstitial".
    const std::string set = std::string("adUnits.") + (release ? "release." : "test.");
    const std::string own = set + std::string(field);
    if (Config::has(own)) return Config::getString(own);
    return Config::getString(set + std::string(kind), own);
}

/// The manager's members, in the driver's order; each placement's come from its row.
std::vector<Member<AdsManager>> adsManagerMembers() {
    using M = MemberTable<AdsManager>;
    std::vector<Member<AdsManager>> m{
        {"instance", &AdsManager::instance},
        {"isReleaseMode", &AdsManager::isReleaseMode},
    };
    // Identifiers, requests and shows come from the same rows, so a row added to the table is
    // listed here, given its identifier by assignUnitIds and loaded by LoadAllInterstitial without
    // further edits.
    for (const InterstitialPlacement& p : kInterstitialPlacements)
        m.emplace_back(p.idField, p.unitId);
    m.emplace_back("banner_ID", &AdsManager::banner_ID);
    for (const RewardedPlacement& p : kRewardedPlacements) m.emplace_back(p.idField, p.unitId);
    m.insert(m.end(), {
                          {"currentVideoAdsType", &AdsManager::currentVideoAdsType},
                          {"isAdshowed", &AdsManager::isAdshowed},
                          {"isShowIdleAd", &AdsManager::isShowIdleAd},
                          {"LastTime", &AdsManager::LastTime},
                          {"idleTime", &AdsManager::idleTime},
                          {"deviceVersion", &AdsManager::deviceVersion},
                          {"delayTime", &AdsManager::delayTime},
                          {"androidMinVersion", &AdsManager::androidMinVersion},
                          {"androidCurrentVersion", &AdsManager::androidCurrentVersion},
                          {"iOSMinVersion", &AdsManager::iOSMinVersion},
                          {"iOSCurrentVersion", &AdsManager::iOSCurrentVersion},
                          {"androidHardUpdateMsg", &AdsManager::androidHardUpdateMsg},
                          {"androidSoftUpdateMsg", &AdsManager::androidSoftUpdateMsg},
                          {"iOSHardUpdateMsg", &AdsManager::iOSHardUpdateMsg},
                          {"iOSSoftUpdateMsg", &AdsManager::iOSSoftUpdateMsg},
                          {"appOpenAdScript", &AdsManager::appOpenAdScript},
                      });
    // The ad objects show as the unit they were made for.
    auto unitOf = [](const auto& ad) {
        // An empty slot gives nullopt, so listing a manager before its ads are requested
        // dereferences nothing.
        return ad ? std::optional<std::string>(ad->unitId()) : std::nullopt;
    };
    m.push_back(
        M::shown("interstitial", [unitOf](const AdsManager& a) { return unitOf(a.interstitial); }));
    m.push_back(
        M::shown("bannerView", [unitOf](const AdsManager& a) { return unitOf(a.bannerView); }));
    // The row's slot is a pointer to member copied into the lambda; it is applied to whichever
    // manager is being listed.
    for (const RewardedPlacement& p : kRewardedPlacements)
        m.push_back(M::shown(
            p.slotName, [unitOf, slot = p.slot](const AdsManager& a) { return unitOf(a.*slot); }));
    // Requests and shows go in separate loops because the list keeps the driver's order: all
    // interstitial requests, then all interstitial shows.
    for (const InterstitialPlacement& p : kInterstitialPlacements)
        m.emplace_back(p.requestName, p.request);
    for (const InterstitialPlacement& p : kInterstitialPlacements)
        m.emplace_back(p.showName, p.show);
    m.emplace_back("LoadAllInterstitial", &AdsManager::LoadAllInterstitial);
    m.emplace_back("LoadAllReward", &AdsManager::LoadAllReward);
    for (const RewardedPlacement& p : kRewardedPlacements) m.emplace_back(p.requestName, p.request);
    for (const RewardedPlacement& p : kRewardedPlacements) m.emplace_back(p.showName, p.show);
    m.insert(m.end(), {
                          {"RequestBanner", &AdsManager::RequestBanner},
                          {"HideBannerAd", &AdsManager::HideBannerAd},
                          {"GameIdle", &AdsManager::GameIdle},
                          {"ContinuePlayingBtnClk", &AdsManager::ContinuePlayingBtnClk},
                      });
    // The notice handlers ignore the notice, so one from outside carries nothing.
    for (auto [name, handler] :
         {std::pair{"HandleOnAdClosed", &AdsManager::HandleOnAdClosed},
          {"HandleOnAdFailedToLoad", &AdsManager::HandleOnAdFailedToLoad},
          {"HandleRewardedAdLoaded", &AdsManager::HandleRewardedAdLoaded},
          {"HandleRewardedAdOpening", &AdsManager::HandleRewardedAdOpening},
          {"HandleRewardedAdFailedToShow", &AdsManager::HandleRewardedAdFailedToShow},
          {"HandleUserEarnedReward", &AdsManager::HandleUserEarnedReward},
          {"HandleRewardedAdClosed", &AdsManager::HandleRewardedAdClosed}})
        m.push_back(M::operation(
            name, [handler = handler](AdsManager& a, const Arg&) { (a.*handler)(AdNotice{}); }));
    return m;
}

}  // namespace

Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    // start reads this flag through assignUnitIds, so the "adUnits.release." keys are used unless
    // something clears it in between.
    isReleaseMode = true;
    // A second manager, such as one from a scene loaded again, leaves here before it can replace
    // instance, be kept across loads or register as a provider.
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
    // Must come before assignUnitIds, which writes the app-open identifier into this script when
    // one is found.
    appOpenAdScript = GameObject::findObjectOfType<AppOpenAdScript>();
    assignUnitIds();
    startVersionCheck();
    // Needs the identifiers from assignUnitIds: each request copies its placement's member into a
    // new ad.
    LoadAllInterstitial();
    LoadAllReward();
}

void AdsManager::assignUnitIds() {
    const bool r = isReleaseMode;
    // The last argument names the shared key to fall back on, so a configuration set may hold one
    // identifier per kind instead of one per placement.
    for (const InterstitialPlacement& p : kInterstitialPlacements)
        this->*p.unitId = unitId(r, p.idField, "interstitial");
    for (const RewardedPlacement& p : kRewardedPlacements)
        this->*p.unitId = unitId(r, p.idField, "rewarded");
    banner_ID = unitId(r, "banner_ID", "banner");
    if (appOpenAdScript) appOpenAdScript->appOpenAd_ID = unitId(r, "appOpenAd_ID", "appOpen");
}

void AdsManager::onDestroy() {
    // Withdraws the two registrations made in awake. Notices of an ad still on screen need no such
    // step, since bound checks that the manager is alive.
    stopProviding();
    stopProvidingHomeAds();
    if (interstitial) interstitial->destroy();
}

// ---- interstitials ----

void AdsManager::requestInterstitial(const std::string& unitId) {
    if (appOpenAdScript) appOpenAdScript->isAdsShow = false;
    // All six placements share this slot, so a request replaces whatever ad was held. Handlers are
    // not attached here; showInterstitialOr adds them just before showing.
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
    // Each pass overwrites the slot, so after the six requests it is the gameLoseInterstitial_Id
    // ad that the next show method puts on screen, whatever placement it is named for.
    for (const InterstitialPlacement& p : kInterstitialPlacements) (this->*p.request)();
}

// Returns true when the slot's ad was shown, in which case `request` is not used. Returns false
// when nothing was loaded; then `request` has been started and the caller goes on without an ad.
bool AdsManager::showInterstitialOr(void (AdsManager::*request)()) {
    if (interstitial && interstitial->isLoaded()) {
        // Raised before show, and lowered again by releaseAppOpenGuard or by the next interstitial
        // request.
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
    // When an ad is shown, its handlers restore the game later. Without one no closing notice will
    // follow, so the idle flag and the time scale are restored right here.
    if (showInterstitialOr(&AdsManager::RequestSettingCloseInterstitialAD)) return;
    isShowIdleAd = false;
    Time::setTimeScale(1);
}

void AdsManager::showGameBackInterstitial() {
    // The result is dropped: with nothing loaded this only starts a request and leaves the time
    // scale and the idle flag as they are, unlike showSettingCloseInterstitial.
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
    // Also drops the app-open ad the script holds, not just the flag.
    appOpenAdScript->appOpenAd.reset();
}

// The notice stays unread, which lets the member table call this handler with an empty one.
void AdsManager::HandleOnAdClosed(const AdNotice&) {
    releaseAppOpenGuard();
    hideIdlePanel();  // it may have come up while this ad was on screen
    isShowIdleAd = false;
    Time::setTimeScale(1);
    // Refills the slot for the next show, as the ad just closed is used up.
    LoadAllInterstitial();
}

void AdsManager::HandleOnAdFailedToLoad(const AdNotice&) {
    hideIdlePanel();
    isShowIdleAd = false;
    Time::setTimeScale(1);
    // Shows the slot's ad if one is loaded; otherwise it requests a new one and returns.
    showSettingCloseInterstitial();
    releaseAppOpenGuard();
}

// Unlike the other interstitial handlers this one reads its notice, for the error message, and it
// is not among the operations in the member table.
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

// Each case shows what the slot holds now, then requests an ad for its own placement, which
// becomes the slot's content for the next show of any placement.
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
    // The enum value is the row number: Victory3X is 0, so row 0 supplies the type "Victory3X".
    // Reordering the rewarded table means reordering RewardedKind with it.
    showVictory3XRewardAD(rewarded(RewardedKind::Victory3X).type);
}

// ---- the home screen's ads ----

void AdsManager::requestBanner() {
    RequestBanner();
}

void AdsManager::showHomeInterstitial(HomeInterstitial placement, bool requestNext) {
    switch (placement) {
        case HomeInterstitial::SettingClose:
            showSettingCloseInterstitial();
            // With requestNext false the slot is not refilled here; after a shown ad,
            // HandleOnAdClosed does it.
            if (requestNext) RequestSettingCloseInterstitialAD();
            return;
        case HomeInterstitial::GameBack:
            showGameBackInterstitial();
            if (requestNext) RequestGameBackInterstitialAD();
            return;
    }
}

void AdsManager::showPlayWithReward() {
    // PlayWith is row 1, whose type is "PlayWithAD", not the enumerator's spelling.
    showAdsPlayWithReward(rewarded(RewardedKind::PlayWith).type);
}

void AdsManager::showGetMoreCoinReward() {
    ShowGetMoreCoinRewardAD(rewarded(RewardedKind::GetMoreCoin).type);
}

// ---- banner ----

void AdsManager::RequestBanner() {
    Log::info("banner ");
    // The old banner is destroyed before its slot is overwritten, so repeated requests do not
    // leave an earlier one behind.
    if (bannerView) bannerView->destroy();
    bannerView = BannerView(banner_ID, AdSize::anchoredAdaptive(), AdPosition::Top);
    bannerView->load(AdRequest{});
}

void AdsManager::HideBannerAd() {
    // Hiding keeps the view in its slot; the next RequestBanner destroys and replaces it. Before
    // the first request there is nothing to hide.
    if (bannerView) bannerView->hide();
}

void AdsManager::inspect(Inspector& inspector) {
    // Built once, on the first inspection, and shared by all managers; the entries hold pointers
    // to members, so the object is passed in on each call.
    static const MemberTable<AdsManager> members(adsManagerMembers());
    members.list(*this, inspector);
}

}  // namespace ts
