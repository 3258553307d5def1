#pragma once
// What the ad manager's files share: its placements, one row each (the unit identifier's field,
// which is also its configuration key and the driver's field name, and the operations that
// request and show it), and the binding of ad notices to the manager.

#include <array>
#include <optional>
#include <string>

#include "services/ads_manager.h"

namespace ts {

struct InterstitialPlacement {
    const char* idField;
    std::string AdsManager::*unitId;
    const char* requestName;
    void (AdsManager::*request)();
    const char* showName;
    void (AdsManager::*show)();
};

/// In load order: LoadAllInterstitial leaves the slot holding the last one.
inline const std::array<InterstitialPlacement, 6> kInterstitialPlacements = {{
    {"settingCloseInterstitial_Id", &AdsManager::settingCloseInterstitial_Id,
     "RequestSettingCloseInterstitialAD", &AdsManager::RequestSettingCloseInterstitialAD,
     "showSettingCloseInterstitial", &AdsManager::showSettingCloseInterstitial},
    {"gameBackInterstitial_Id", &AdsManager::gameBackInterstitial_Id,
     "RequestGameBackInterstitialAD", &AdsManager::RequestGameBackInterstitialAD,
     "showGameBackInterstitial", &AdsManager::showGameBackInterstitial},
    {"startWithComputerInterstitial_Id", &AdsManager::startWithComputerInterstitial_Id,
     "RequestStartWithComputerInterstitialAD", &AdsManager::RequestStartWithComputerInterstitialAD,
     "showStartWithComputerInterstitial", &AdsManager::showStartWithComputerInterstitial},
    {"startwithPlayerInterstitial_Id", &AdsManager::startwithPlayerInterstitial_Id,
     "RequestStartwithPlayerInterstitialAD", &AdsManager::RequestStartwithPlayerInterstitialAD,
     "showStartWithPlayerInterstitial", &AdsManager::showStartWithPlayerInterstitial},
    {"gameWonInterstitial_Id", &AdsManager::gameWonInterstitial_Id, "RequestGameWonInterstitialAD",
     &AdsManager::RequestGameWonInterstitialAD, "showGameWonInterstitial",
     &AdsManager::showGameWonInterstitial},
    {"gameLoseInterstitial_Id", &AdsManager::gameLoseInterstitial_Id,
     "RequestGameLoseInterstitialAD", &AdsManager::RequestGameLoseInterstitialAD,
     "showGameLoseInterstitial", &AdsManager::showGameLoseInterstitial},
}};

struct RewardedPlacement {
    const char* idField;
    std::string AdsManager::*unitId;
    /// The placement's own ad, and its name in the driver.
    std::optional<RewardedAd> AdsManager::*slot;
    const char* slotName;
    /// What currentVideoAdsType holds while it shows.
    const char* type;
    const char* requestName;
    void (AdsManager::*request)();
    const char* showName;
    void (AdsManager::*show)(const std::string& rewardnm);
};

inline const std::array<RewardedPlacement, 3> kRewardedPlacements = {{
    {"victory3XReward_ID", &AdsManager::victory3XReward_ID, &AdsManager::victory3XReward,
     "victory3XReward", "Victory3X", "Requestvictory3XRewardAD",
     &AdsManager::Requestvictory3XRewardAD, "showVictory3XRewardAD",
     &AdsManager::showVictory3XRewardAD},
    {"playWithReward_ID", &AdsManager::playWithReward_ID, &AdsManager::playWithReward,
     "playWithReward", "PlayWithAD", "RequestPlayWithRewardAD",
     &AdsManager::RequestPlayWithRewardAD, "showAdsPlayWithReward",
     &AdsManager::showAdsPlayWithReward},
    {"getMoreCoinReward_ID", &AdsManager::getMoreCoinReward_ID, &AdsManager::getMoreCoinReward,
     "getMoreCoinReward", "GetMoreCoin", "RequestGetMoreCoinRewardAD",
     &AdsManager::RequestGetMoreCoinRewardAD, "ShowGetMoreCoinRewardAD",
     &AdsManager::ShowGetMoreCoinRewardAD},
}};

/// Row numbers of the rewarded table, named.
enum class RewardedKind { Victory3X, PlayWith, GetMoreCoin };

inline const RewardedPlacement& rewarded(RewardedKind kind) {
    return kRewardedPlacements[std::size_t(kind)];
}

/// A shown ad may outlive the manager: its notices reach the manager only while it lives.
inline AdHandler bound(AdsManager& manager, void (AdsManager::*handler)(const AdNotice&)) {
    return [self = Ref<AdsManager>(manager), handler](const AdNotice& notice) {
        if (self) (self.get()->*handler)(notice);
    };
}

}  // namespace ts
