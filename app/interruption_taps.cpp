/*
 * Clears whatever interrupts the match by tapping it, one press or lift per frame. A pending lift
 * goes first, then a full-screen ad, then the idle panel.
 */
#include "app/interruption_taps.h"

#include "engine/ads/ad_network.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace ts {

// Finds the button by position, not by name: the first child of the ads manager's object is the
// panel, and three more first-child steps lead to the button. `at` is written only on success.
bool InterruptionTaps::idleContinuePoint(Vec2& at) {
    AdsManager* ads = AdsManager::instance.get();
    GameObject* panel = ads ? ads->gameObject().child(0) : nullptr;
    if (!panel || !panel->activeInHierarchy()) return false;
    GameObject* button = panel->child(0);
    for (int depth = 0; button && depth < 2; ++depth) button = button->child(0);
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    rect->forceLayout();  // runs without drawing lay nothing out by themselves
    at = rect->screenRect().center();
    return true;
}

void InterruptionTaps::press(Vec2 at) {
    InputInjector(input_).pointerDown(at);
    at_ = at;
    down_ = true;
}

bool InterruptionTaps::beforeFrame() {
    // Lifts even if the thing pressed has since gone, and reports busy for that frame too.
    if (down_) {
        InputInjector(input_).pointerUp(at_);
        down_ = false;
        return true;
    }
    AdNetwork& network = AdNetwork::instance();
    if (network.fullScreenAdShowing()) {
        AdOverlayState ad = network.overlay();
        if (ad.fullScreen && ad.closeEnabled) {
            // closeControl is in fractions of the screen: x 0.9 and w 0.08 on a 1000 pixel width
            // press at 940.
            press({(ad.closeControl.x + ad.closeControl.w / 2) * float(Screen::width()),
                   (ad.closeControl.y + ad.closeControl.h / 2) * float(Screen::height())});
            ++adTaps_;
        }
        return true;
    }
    Vec2 at;
    if (idleContinuePoint(at)) {
        press(at);
        ++idleTaps_;
        return true;
    }
    return false;
}

}  // namespace ts
