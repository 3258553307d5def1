// The ad manager's idle watch: after a stretch without touches the idle panel freezes the game
// and offers to continue, with an interstitial when online.

#include <algorithm>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace ts {
void AdsManager::update() {
    const double now = Time::realtimeSinceStartup();
    if (now - LastTime > idleTime && !isShowIdleAd) GameIdle();
    LastTime = std::max(LastTime, double(Input::lastTouchTime()));
}

void AdsManager::GameIdle() {
    if (idlePanel) {
        if (idleContinue) {
            idleContinue->onClick.removeAllListeners();
            idleContinue->onClick.addListener([this] { ContinuePlayingBtnClk(); });
        }
        idlePanel->setActive(true);
    }
    if (!isShowIdleAd) timeScaleBeforeIdle_ = Time::timeScale();
    isShowIdleAd = true;
    Time::setTimeScale(0);
}

void AdsManager::ContinuePlayingBtnClk() {
    hideIdlePanel();
    Time::setTimeScale(1);
    if (Device::networkReachable()) {
        showSettingCloseInterstitial();
    } else {
        isShowIdleAd = false;
    }
}

void AdsManager::endIdleUnderClosedAd() {
    if (!isShowIdleAd || !idlePanel || !idlePanel->activeSelf()) return;
    idlePanel->setActive(false);
    isShowIdleAd = false;
    Time::setTimeScale(timeScaleBeforeIdle_);
}

void AdsManager::hideIdlePanel() {
    if (idlePanel) idlePanel->setActive(false);
}

}  // namespace ts
