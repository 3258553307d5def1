// The ad manager's idle watch: after a stretch without touches the idle panel freezes the game
// and offers to continue, with an interstitial when online.

#include <algorithm>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

GameObject* idlePanelOf(const GameObject& manager) {
    return manager.child(0);
}

Button* continueButtonOf(const GameObject& panel) {
    GameObject* o = panel.child(0);
    o = o ? o->child(0) : nullptr;
    o = o ? o->child(0) : nullptr;
    return o ? o->getComponent<Button>() : nullptr;
}

}  // namespace

void AdsManager::update() {
    const double now = Time::realtimeSinceStartup();
    if (now - LastTime > idleTime && !isShowIdleAd) GameIdle();
    LastTime = std::max(LastTime, double(Input::lastTouchTime()));
}

void AdsManager::GameIdle() {
    GameObject* panel = idlePanelOf(gameObject());
    if (panel) {
        if (Button* button = continueButtonOf(*panel)) {
            button->onClick.removeAllListeners();
            button->onClick.addListener([this] { ContinuePlayingBtnClk(); });
        }
        panel->setActive(true);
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
    GameObject* panel = idlePanelOf(gameObject());
    if (!isShowIdleAd || !panel || !panel->activeSelf()) return;
    panel->setActive(false);
    isShowIdleAd = false;
    Time::setTimeScale(timeScaleBeforeIdle_);
}

void AdsManager::hideIdlePanel() {
    if (GameObject* panel = idlePanelOf(gameObject())) panel->setActive(false);
}

}  // namespace ts
