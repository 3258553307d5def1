/*
 * Moves the banner by setting both anchors of its rectangle to one point per side; without a
 * RectTransform it does nothing.
 */
#include "match/turn_banner.h"

#include "platform/ui.h"

namespace ts {

void TurnBanner::placeFor(bool player1) {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = player1 ? player1Anchor : player2Anchor;
}

void TurnBanner::inspect(Inspector& in) {
    in.field("player1Anchor", player1Anchor);
    in.field("player2Anchor", player2Anchor);
}

}  // namespace ts
