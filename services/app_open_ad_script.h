#pragma once
// Shows an app-open ad when the player comes back to the game: every focus gain starts loading a
// fresh ad and shows the one already held, unless the ad manager has set the guard `isAdsShow`.

#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/behaviour.h"

namespace ts {

class AppOpenAdScript : public Behaviour {
  public:
    /// The app-open unit identifier; the ad manager assigns it at its start-up.
    std::string appOpenAd_ID;
    /// The held, loaded ad.
    std::optional<AppOpenAd> appOpenAd;
    /// The held ad is on screen (presented and not yet dismissed).
    bool isShowingAd = false;
    /// Guard: while set, regaining focus does nothing (written by the ad manager).
    bool isAdsShow = false;

    /// Starts loading a new ad; a loaded one replaces the held ad.
    void LoadAppOpenAd();
    /// Shows the held ad if there is one and none is on screen.
    void ShowAppOpenAd();
    /// Sets the guard.
    void IsAdShown(bool show);
    /// Clears the guard and drops the held ad.
    void HandleOnFailedAndCloseEventCall();

    void HandleAdDidDismissFullScreenContent(const AdNotice& notice);
    void HandleAdFailedToPresentFullScreenContent(const AdNotice& notice);
    void HandleAdDidPresentFullScreenContent(const AdNotice& notice);
    void HandleAdDidRecordImpression(const AdNotice& notice);
    void HandlePaidEvent(const AdNotice& notice);

    void start() override;
    void onApplicationFocus(bool focus) override;
    void inspect(Inspector& inspector) override;
};

}  // namespace ts
