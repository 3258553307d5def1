/*
 * Handles the home screen's rate-us, exit, close, share and coin-reward actions. One close handler
 * serves several panels: it tests which are shown and gives each its own follow-up, such as an ad
 * after settings or a stored mark after the update notice. showRateUsPrompts is run by start and
 * decides from counters in Prefs.
 */
#include "home/coin_purse.h"
#include "home/home_ads.h"
#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/home_share.h"
#include "home/resource_manager.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

using RM = ResourceManager;
using namespace home_screen;

// Coins that getMoreCoin pays for one watched ad.
constexpr int kCoinAdReward = 200;
/// Launch counts at which the rate-us prompt comes up once.
constexpr int kRateUsLaunchEvery = 5;
/// Finished-match counts (odd, up to this) at which the rate-us prompt comes up.
constexpr int kRateUsLastMatchCount = 9;
}  // namespace

void HomeScript::showRateUsPrompts() {
    // While OpenRateUs is 0, launch counts 5, 10 and so on pass, and so does 0, since 0 % 5 is 0.
    // The flag written below then closes this branch.
    if (Prefs::getInt(RM::GameOpenCounter) % kRateUsLaunchEvery == 0 &&
        Prefs::getInt(RM::OpenRateUs) == 0) {
        playSound("PanelSound");
        show(rateusPanel, true);
        Prefs::setInt(RM::OpenRateUs, 1);
    }
    const int matches = Prefs::getInt(RM::FirstRateUsShow);
    // Counts 1, 3, 5, 7 and 9 pass. No flag is kept for this branch, so each start that finds such
    // a count shows the panel.
    if (matches >= 1 && matches <= kRateUsLastMatchCount && matches % 2 == 1) {
        playSound("PanelSound");
        show(rateusPanel, true);
    }
}

void HomeScript::onYesButtonClickedOnExitPanel() {
    playSound("ButtonClick");
    if (shown(ExitPanel)) Application::quit();
}

void HomeScript::onNoButtonClickedOnExitPanel() {
    playSound("ButtonClick");
    show(ExitPanel, false);
}

void HomeScript::onCloseButtonClicked() {
    playSound("ButtonClick");
    // The panels are tested one by one without else, so a single press closes each of them that is
    // open.
    if (shown(SettingPanel)) {
        show(SettingPanel, false);
        if (Device::networkReachable())
            if (HomeAds* ads = HomeAds::live())
                ads->showHomeInterstitial(HomeInterstitial::SettingClose, true);
    }
    if (shown(profilePanel)) show(profilePanel, false);
    if (shown(rateusPanel)) {
        show(rateusPanel, false);
        Analytics::logCurrentScreen("laterButton", "LaterButton");
        // The time scale returns to 1 on both ways out of this panel, here and in
        // onRateUsBtnClicked, so a changed scale does not outlast it.
        Time::setTimeScale(1);
    }
    if (shown(updateAppPanel)) {
        show(updateAppPanel, false);
        Prefs::setInt(RM::ShowAppUpdate, 1);
    }
}

void HomeScript::onRateUsBtnClicked() {
    Application::openURL(RM::android_rate_URL());
    Analytics::logCurrentScreen("rateusButton", "RateUsButton");
    if (shown(rateusPanel)) {
        Time::setTimeScale(1);
        show(rateusPanel, false);
    }
}

void HomeScript::onPrivacyButtonClicked() {
    playSound("ButtonClick");
    Application::openURL(RM::privacy_URL());
}

void HomeScript::OnShareButtonClick() {
    playSound("ButtonClick");
    if (HomeShare* share = HomeShare::live()) share->OnShareButtonClick();
}

void HomeScript::getMoreCoin() {
    Log::info("gggggggg");
    // pay returns the balance after its upper limit is applied, so the label shows what was stored
    // and not a sum worked out here.
    const int balance = CoinPurse::pay(kCoinAdReward);
    if (coinText) coinText->text = FormatNumber(balance);
    if (shown(notEnoughCoinsPanel)) show(notEnoughCoinsPanel, false);
}

}  // namespace ts
