/*
 * Shows a bubble once the opening turn has stood untouched long enough. Each frame update() asks
 * wanted(), places the bubble while the answer is yes and switches it on or off. Once done_ is
 * set, wanted() refuses for good.
 */
#include "match/shot_hint.h"

#include "match/game_manager.h"
#include "match/player.h"
#include "match/screen_points.h"
#include "platform/input.h"
#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {

void ShotHint::start() {
    touchAtStart_ = Input::lastTouchTime();
    if (bubble) bubble->setActive(false);
}

bool ShotHint::wanted() {
    if (done_) return false;
    const gameManager* match = gameManager::instance.get();
    if (!match) return false;
    const bool firstTurnGoesOn = match->inPlay && match->player && match->placing;
    if (!firstTurnGoesOn || Input::pointerHeld() || Input::lastTouchTime() != touchAtStart_) {
        done_ = true;
        return false;
    }
    // The clock counts down: with 15 seconds a turn and 11 left, 4 have passed, and the default
    // hint shows.
    return match->turnSeconds - match->timer1 >= showAfter;
}

void ShotHint::placeOverStriker() {
    const gameManager* match = gameManager::instance.get();
    auto* rt = bubble->getComponent<RectTransform>();
    if (!match || !match->striker1 || !rt) return;
    const Ref<player>& striker = match->view.side1.striker.body;
    const Vec3 at = (striker ? striker->transform() : match->striker1->transform()).position();
    // Half the size comes off because offset leads to the bubble's centre: (300, 400) with the
    // default offset and a 200 by 80 bubble gives (200, 240).
    if (const std::optional<Vec2> over = canvasPointOver(gameObject(), at))
        rt->anchoredPosition = *over + offset - rt->sizeDelta * 0.5f;
}

void ShotHint::update() {
    if (!bubble) return;
    const bool show = wanted();
    if (show) placeOverStriker();
    if (bubble->activeSelf() != show) bubble->setActive(show);
}

void ShotHint::inspect(Inspector& in) {
    static const MemberTable<ShotHint> members{
        {"bubble", &ShotHint::bubble},
        {"showAfter", &ShotHint::showAfter},
        {"offset", &ShotHint::offset},
    };
    members.list(*this, in);
}

}  // namespace ts
