/*
 * Pins the banner to one of two anchor points, chosen by the side to move.
 */
#include "match/turn_banner.h"

#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {

void TurnBanner::placeFor(bool player1) {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    // Equal minimum and maximum anchors form a single point, so the banner does not stretch with
    // its parent.
    rt->anchorMin = rt->anchorMax = player1 ? player1Anchor : player2Anchor;
}

void TurnBanner::inspect(Inspector& in) {
    static const MemberTable<TurnBanner> members{
        {"player1Anchor", &TurnBanner::player1Anchor},
        {"player2Anchor", &TurnBanner::player2Anchor},
    };
    members.list(*this, in);
}

}  // namespace ts
