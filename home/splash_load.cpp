/*
 * Counts the launch and moves the player on from the splash screen. awake stores the count before
 * start runs; start loads scene 0 once while the splash flag is 0, and update fills the bar frame
 * by frame until it leads home or opens the tutorial. The full bar and the skip button share
 * leaving_, so whichever comes first asks for the home screen and the other does nothing.
 */
#include "home/splash_load.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/scene_names.h"
#include "home/home_ads.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

using RM = ResourceManager;

}  // namespace

Ref<SplashLoad> SplashLoad::instance;

void SplashLoad::awake() {
    // The count and the per-launch prompt flag are saved together.
    PrefsBatch together;
    // With both flags at 0 the count restarts, so this run stores 1.
    if (Prefs::getInt(RM::SplashScreen) == 0 && Prefs::getInt(RM::IsGameLoadedFirst) == 0) {
        gameopen = 0;
        Prefs::setInt(RM::GameOpenCounter, 0);
    }
    // An edited store may hold the largest count already: it stays there instead of wrapping.
    const int counted = Prefs::getInt(RM::GameOpenCounter);
    gameopen = counted == std::numeric_limits<int>::max() ? counted : counted + 1;
    Prefs::setInt(RM::GameOpenCounter, gameopen);
    Prefs::setInt(RM::OpenRateUs, 0);
    Log::info("Game Open S---" + std::to_string(gameopen));
}

void SplashLoad::start() {
    if (!instance) instance = this;
    if (Prefs::getInt(RM::SplashScreen) != 0) return;
    // Set before the load, so a start that runs after it finds the flag and does not load the
    // scene again.
    Prefs::setInt(RM::SplashScreen, 1);
    SceneManager::loadScene(0);
    Log::info("splash--" + std::to_string(Prefs::getInt(RM::SplashScreen)));
}

void SplashLoad::update() {
    if (!SplashScreenPanel || !SplashScreenPanel->activeInHierarchy()) return;
    UiImage* progress = progressFill.get();
    if (!progress) return;
    // The picture's own fillAmount carries the progress between frames: a frame of 0.1 seconds
    // adds about 0.033. The clamp ends on exactly 1, which the equality test below relies on.
    progress->fillAmount =
        std::clamp(progress->fillAmount + Time::deltaTime() / kFillSeconds, 0.0f, 1.0f);
    if (progress->fillAmount != 1) return;
    if (Prefs::getInt(RM::IsGameLoadedFirst) != 0) {
        if (leaving_) return;
        leaving_ = true;
        SceneManager::loadScene(scenes::home);
    } else if (tutorialPanel) {
        // leaving_ stays false here, so the tutorial's skip button can still ask for the home
        // screen.
        tutorialPanel->setActive(true);
    }
}

void SplashLoad::SkipBtnClk() {
    if (leaving_) return;
    leaving_ = true;
    // Offline or without a live ads object the interstitial is passed over; the home screen is
    // loaded in each case.
    if (Device::networkReachable()) {
        if (HomeAds* ads = HomeAds::live())
            ads->showHomeInterstitial(HomeInterstitial::SettingClose, false);
    }
    SceneManager::loadScene(scenes::home);
}

void SplashLoad::inspect(Inspector& in) {
    static const MemberTable<SplashLoad> members{
        {"instance", &SplashLoad::instance},
        {"SplashScreenPanel", &SplashLoad::SplashScreenPanel},
        {"tutorialPanel", &SplashLoad::tutorialPanel},
        {"gameopen", &SplashLoad::gameopen},
        {"SkipBtnClk", &SplashLoad::SkipBtnClk},
    };
    members.list(*this, in);
}

}  // namespace ts
