/*
 * Keeps one app-open ad in hand and shows it when the player returns to the game. A load started
 * at start-up or on a focus gain fills the held ad later, through a callback; showing registers
 * the notice handlers on that ad, and the closing or failure notice drops it and starts the next
 * load. Two flags gate the showing: one written from outside through the guard methods, one
 * following the ad's own opened and closed notices.
 */
#include "services/app_open_ad_script.h"

#include "platform/log.h"
#include "platform/member_table.h"

namespace ts {
namespace {

using Handler = void (AppOpenAdScript::*)(const AdNotice&);

// Ad notices may arrive after the script's scene is gone: they reach it only while it lives.
AdHandler bound(AppOpenAdScript& script, Handler handler) {
    return [self = Ref<AppOpenAdScript>(script), handler](const AdNotice& notice) {
        if (self) (self.get()->*handler)(notice);
    };
}

}  // namespace

void AppOpenAdScript::start() {
    LoadAppOpenAd();
}

// The load started here answers through a callback, while the show uses the ad already held. A
// return with nothing held therefore shows nothing, and the ad that lands afterwards waits for a
// later focus gain.
void AppOpenAdScript::onApplicationFocus(bool focus) {
    if (!focus || isAdsShow) return;
    LoadAppOpenAd();
    ShowAppOpenAd();
}

// A failed load returns before the assignment, so an ad already held stays available. A missing ad
// counts as a failure even when no error came with it.
void AppOpenAdScript::LoadAppOpenAd() {
    AppOpenAd::load(appOpenAd_ID, ScreenOrientation::Portrait, AdRequest{},
                    [self = Ref<AppOpenAdScript>(this)](std::optional<AppOpenAd> ad,
                                                        std::optional<AdError> error) {
                        if (!self) return;
                        if (error || !ad) {
                            Log::info("Failed to load the ad. " + (error ? error->message : ""));
                            return;
                        }
                        self->appOpenAd = std::move(ad);
                    });
}

void AppOpenAdScript::ShowAppOpenAd() {
    Log::info("pause 2");
    if (!appOpenAd || isShowingAd) {
        Log::info("pause failed");
        return;
    }
    // Handlers go on before the show so that its notices find them. The on-screen flag is not set
    // here: the opened notice sets it and the closed notice clears it.
    appOpenAd->on(AdNoticeKind::Closed,
                  bound(*this, &AppOpenAdScript::HandleAdDidDismissFullScreenContent));
    appOpenAd->on(AdNoticeKind::FailedToShow,
                  bound(*this, &AppOpenAdScript::HandleAdFailedToPresentFullScreenContent));
    appOpenAd->on(AdNoticeKind::Opened,
                  bound(*this, &AppOpenAdScript::HandleAdDidPresentFullScreenContent));
    appOpenAd->on(AdNoticeKind::Impression,
                  bound(*this, &AppOpenAdScript::HandleAdDidRecordImpression));
    appOpenAd->on(AdNoticeKind::Paid, bound(*this, &AppOpenAdScript::HandlePaidEvent));
    appOpenAd->show();
    Log::info("pause shown");
}

void AppOpenAdScript::IsAdShown(bool show) {
    isAdsShow = show;
}

// Starts no load itself: after this the script holds no ad until the next focus gain, or a load
// already under way, brings one.
void AppOpenAdScript::HandleOnFailedAndCloseEventCall() {
    isAdsShow = false;
    appOpenAd.reset();
}

void AppOpenAdScript::HandleAdDidDismissFullScreenContent(const AdNotice&) {
    Log::info("Closed app open ad");
    appOpenAd.reset();
    isShowingAd = false;
    LoadAppOpenAd();
}

// The failed ad is replaced but the show is not tried again here; the replacement waits for the
// next focus gain.
void AppOpenAdScript::HandleAdFailedToPresentFullScreenContent(const AdNotice& notice) {
    Log::info("Failed to present the ad (reason: " + notice.error.message + ")");
    appOpenAd.reset();
    LoadAppOpenAd();
}

void AppOpenAdScript::HandleAdDidPresentFullScreenContent(const AdNotice&) {
    Log::info("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdScript::HandleAdDidRecordImpression(const AdNotice&) {
    Log::info("Recorded ad impression");
}

void AppOpenAdScript::HandlePaidEvent(const AdNotice&) {
    Log::info("Received paid event");
}

void AppOpenAdScript::inspect(Inspector& in) {
    using M = MemberTable<AppOpenAdScript>;
    // The ad's notices, as the network would send them.
    auto notice = [](std::string_view name, void (AppOpenAdScript::*handler)(const AdNotice&)) {
        // Each such operation runs the real handler with a default notice, so its effects are real
        // too: invoking the dismissal drops the held ad and starts a load.
        return M::operation(
            name, [handler](AppOpenAdScript& s, const Arg&) { (s.*handler)(AdNotice{}); });
    };
    static const M members{
        {"appOpenAd_ID", &AppOpenAdScript::appOpenAd_ID},
        {"isShowingAd", &AppOpenAdScript::isShowingAd},
        {"isAdsShow", &AppOpenAdScript::isAdsShow},
        M::shown("appOpenAd",
                 [](const AppOpenAdScript& s) {
                     return s.appOpenAd ? std::optional<std::string>(s.appOpenAd->unitId())
                                        : std::nullopt;
                 }),
        {"LoadAppOpenAd", &AppOpenAdScript::LoadAppOpenAd},
        {"ShowAppOpenAd", &AppOpenAdScript::ShowAppOpenAd},
        {"IsAdShown", &AppOpenAdScript::IsAdShown},
        {"HandleOnFailedAndCloseEventCall", &AppOpenAdScript::HandleOnFailedAndCloseEventCall},
        notice("HandleAdDidDismissFullScreenContent",
               &AppOpenAdScript::HandleAdDidDismissFullScreenContent),
        notice("HandleAdFailedToPresentFullScreenContent",
               &AppOpenAdScript::HandleAdFailedToPresentFullScreenContent),
        notice("HandleAdDidPresentFullScreenContent",
               &AppOpenAdScript::HandleAdDidPresentFullScreenContent),
        notice("HandleAdDidRecordImpression", &AppOpenAdScript::HandleAdDidRecordImpression),
        notice("HandlePaidEvent", &AppOpenAdScript::HandlePaidEvent),
    };
    members.list(*this, in);
}

}  // namespace ts
