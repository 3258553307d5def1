/*
 * Each frame colours the ring from its fill amount and works out from the same fill whether a
 * seconds badge shows. It only reads the fill and the match's state; the turn's clock is kept
 * elsewhere.
 */
#include "pieces/timer_ring_tint.h"

#include <cmath>
#include <string>

#include "match/game_manager.h"
#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr Color kGreen = Color::rgb(76, 175, 80);
constexpr Color kAmber = Color::rgb(245, 166, 35);
constexpr Color kRed = Color::rgb(214, 52, 40);

Color mix(Color a, Color b, float t) {
    return {math::lerp(a.r, b.r, t), math::lerp(a.g, b.g, t), math::lerp(a.b, b.b, t),
            math::lerp(a.a, b.a, t)};
}

}  // namespace

void TimerRingTint::awake() {
    ring_ = gameObject().getComponent<UiImage>();
}

Color TimerRingTint::colourAt(float fill) const {
    // A warnBelow of 0 or less turns the warning off and also keeps the division below from
    // dividing by zero.
    if (fill >= warnBelow || warnBelow <= 0) return kGreen;
    float t = 1 - math::clamp01(fill / warnBelow);  // 0 at the warning, 1 when time is up
    // With warnBelow at 0.25, a fill of 0.125 gives t = 0.5, plain amber, and 0.0625 gives t =
    // 0.75, halfway from amber to red.
    return t < 0.5f ? mix(kGreen, kAmber, t * 2) : mix(kAmber, kRed, (t - 0.5f) * 2);
}

void TimerRingTint::update() {
    if (ring_) ring_->color = colourAt(ring_->fillAmount);
    showSeconds();
}

void TimerRingTint::showSeconds() {
    if (!secondsBadge) return;
    const gameManager* match = gameManager::instance.get();
    // Only the ring of the side to move is enabled, and it counts only while that side places.
    const bool counting = match && ring_ && ring_->enabled() && match->inPlay && match->placing &&
                          !match->clocksStopped;
    const float left = counting ? ring_->fillAmount * match->turnSeconds : 0;
    const bool show = left > 0 && left <= showSecondsBelow;
    // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1; at 0 the badge is
    // hidden instead.
    if (show && secondsLabel) secondsLabel->text = std::to_string(int(std::ceil(left)));
    if (secondsBadge->activeSelf() != show) secondsBadge->setActive(show);
}

void TimerRingTint::inspect(Inspector& in) {
    static const MemberTable<TimerRingTint> members{
        {"warnBelow", &TimerRingTint::warnBelow},
        {"showSecondsBelow", &TimerRingTint::showSecondsBelow},
        {"secondsBadge", &TimerRingTint::secondsBadge},
        {"secondsLabel", &TimerRingTint::secondsLabel},
    };
    members.list(*this, in);
}

}  // namespace ts
