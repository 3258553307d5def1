/*
 * Builds the connection badge, a dark pill with a dot and a caption, and hands its parts to an
 * OnlineIndicator.
 */
#include "assets/scenes/match_online_indicator.h"

#include "assets/scenes/ui_kit.h"
#include "home/online_indicator.h"
#include "platform/ui.h"

namespace ts {

void buildOnlineIndicator(GameObject& canvas) {
    namespace p = ui_kit::palette;
    GameObject& holder = ui_kit::box("OnlineIndicator", canvas, {540, 150}, {420, 48});
    OnlineIndicator& indicator = holder.addComponent<OnlineIndicator>();
    UiImage& badge = ui_kit::shape("Badge", holder, {210, 24}, {420, 48}, {0, 0, 0, 0.7f}, 24);
    badge.raycastTarget = false;
    UiImage& dot = ui_kit::shape("Dot", badge.gameObject(), {32, 24}, {24, 24}, p::green, 12);
    dot.raycastTarget = false;
    indicator.badge = &badge.gameObject();
    indicator.dot = &dot;
    indicator.label = &ui_kit::label("Label", badge.gameObject(), {230, 24}, {350, 44}, "ONLINE",
                                     30, p::cream, true);
    // Only the badge is switched off. The indicator sits on the holder, which stays active, so it
    // can still run and show the badge.
    badge.gameObject().setActive(false);
}

}  // namespace ts
