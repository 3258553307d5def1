// The ad manager's rewarded placements: one ad each, shown with the game muted, paid on close
// only when the network reported the reward first.

#include "base/scene_names.h"
#include "base/timer.h"
#include "home/home_script.h"
#include "home/striker_shop.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "services/ad_placements.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

// How long the triple-reward button stays disabled, with its message showing, after a refusal.
constexpr float kRefusalSeconds = 1.5f;

}  // namespace

void AdsManager::LoadAllReward() {
    Log::info("reward request");
    // Each table entry carries a pointer to its request method. Every request replaces its slot,
    // so an ad already loaded there is given up as well.
    for (const RewardedPlacement& p : kRewardedPlacements) (this->*p.request)();
}

// Handlers are attached before the load starts so that its notices find them. All placements share
// the same handlers, which is why the closing handler needs the recorded placement name to know
// what to pay.
void AdsManager::requestRewarded(std::optional<RewardedAd>& slot, const std::string& unitId) {
    slot = RewardedAd(unitId);
    slot->on(AdNoticeKind::Loaded, bound(*this, &AdsManager::HandleRewardedAdLoaded));
    slot->on(AdNoticeKind::Opened, bound(*this, &AdsManager::HandleRewardedAdOpening));
    slot->on(AdNoticeKind::FailedToShow, bound(*this, &AdsManager::HandleRewardedAdFailedToShow));
    slot->on(AdNoticeKind::RewardEarned, bound(*this, &AdsManager::HandleUserEarnedReward));
    slot->on(AdNoticeKind::Closed, bound(*this, &AdsManager::HandleRewardedAdClosed));
    slot->load(AdRequest{});
}

// The placement table holds member pointers to the slot and the unit identifier; both are resolved
// on this manager here.
void AdsManager::requestRewarded(RewardedKind kind) {
    const RewardedPlacement& p = rewarded(kind);
    requestRewarded(this->*p.slot, this->*p.unitId);
}
void AdsManager::Requestvictory3XRewardAD() {
    requestRewarded(RewardedKind::Victory3X);
}
void AdsManager::RequestPlayWithRewardAD() {
    requestRewarded(RewardedKind::PlayWith);
}
void AdsManager::RequestGetMoreCoinRewardAD() {
    requestRewarded(RewardedKind::GetMoreCoin);
}

bool AdsManager::showRewarded(std::optional<RewardedAd>& slot, const std::string& rewardnm) {
    // Recorded even when no ad is ready. The closing handler compares this name with the placement
    // table, so callers must pass the exact type text or nothing is paid.
    currentVideoAdsType = rewardnm;
    if (!slot || !slot->isLoaded()) return false;
    // A reward earned in an earlier showing must not pay for this one.
    isAdshowed = false;
    slot->show();
    // The volume goes back to 1 in the closed and failed-to-show handlers, so both must keep doing
    // so or the game stays silent.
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
    // The match scene may be gone when the timer fires, so the button and label are held as
    // references and tested again before use.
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
    // The refused placement is requested again at once, so that a later press may find an ad
    // loaded.
    RequestPlayWithRewardAD();
}

void AdsManager::ShowGetMoreCoinRewardAD(const std::string& rewardnm) {
    if (showRewarded(getMoreCoinReward, rewardnm)) return;
    if (HomeScript* home = HomeScript::instance.get())
        if (home->shop) home->shop->refuseCoinAd("ADS NOT AVAILABLE.");
    RequestGetMoreCoinRewardAD();
}

void AdsManager::HandleRewardedAdLoaded(const AdNotice&) {
    Log::info("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdOpening(const AdNotice&) {
    Log::info("HandleRewardedAdOpening event received");
}

// Undoes what the showing changed, pays nothing and requests all the placements again.
void AdsManager::HandleRewardedAdFailedToShow(const AdNotice&) {
    releaseAppOpenGuard();
    endIdleUnderClosedAd();
    AudioListener::setVolume(1);
    LoadAllReward();
}

// Only notes the reward; payment waits for the close, so a scene change or coin grant does not
// happen under the ad.
void AdsManager::HandleUserEarnedReward(const AdNotice&) {
    isAdshowed = true;
}

// The guard, the idle panel and the sound are restored first, whether or not a reward was earned.
// For example, a showing named "GetMoreCoin" that earned its reward pays through the home screen
// and then requests that placement alone; closed early, it pays nothing and all placements are
// requested.
void AdsManager::HandleRewardedAdClosed(const AdNotice&) {
    releaseAppOpenGuard();
    endIdleUnderClosedAd();
    AudioListener::setVolume(1);
    if (!isAdshowed) {
        LoadAllReward();
        return;
    }
    if (currentVideoAdsType == rewarded(RewardedKind::Victory3X).type) {
        if (gameManager* match = gameManager::instance.get()) {
            match->Win3xReward();
        } else {
            Log::error("triple reward earned with no match controller; nothing paid");
        }
        Requestvictory3XRewardAD();
    } else if (currentVideoAdsType == rewarded(RewardedKind::PlayWith).type) {
        // The reward here is the match itself. The manager outlives the scene change, so the
        // request that follows still fills its slot.
        SceneManager::loadScene(scenes::vsComputer);
        RequestPlayWithRewardAD();
    } else if (currentVideoAdsType == rewarded(RewardedKind::GetMoreCoin).type) {
        if (HomeScript* home = HomeScript::instance.get()) {
            home->getMoreCoin();
        } else {
            Log::error("coin reward earned with no home screen; nothing paid");
        }
        RequestGetMoreCoinRewardAD();
    } else {
        // An unknown name pays nothing and requests nothing.
        Log::info("Incorrect Ads Type");
    }
}

}  // namespace ts
