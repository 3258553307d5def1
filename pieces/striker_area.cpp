/*
 * Turns a drag on the holder's touch area into a pull length, a direction and a force, and turns
 * the lift into one impulse on the striker body. Drag steps and the release both run
 * aimAtPointer(), which leaves its results in member fields; isup marks a pull longer than
 * minDistance and is what lets the release fire. An armed shot passes through fireShot(), where
 * the match's release gate may take it, while fireRelease() fills the same fields from a given
 * release and skips the gate. Both routes end in fireShotNow(), which clears isup.
 */
#include "pieces/striker_area.h"

#include <cmath>

#include "base/timer.h"
#include "match/game_manager.h"
#include "match/player.h"
#include "pieces/match_lookup.h"
#include "pieces/mouse_follow.h"
#include "pieces/shot_state.h"
#include "platform/input.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace ts {
namespace {

constexpr Color kInRange{0, 1, 0, 1};
constexpr Color kBeyondRange{1, 0, 0, 1};

SpriteRenderer* spriteOf(const Ref<GameObject>& o) {
    return o ? o->getComponent<SpriteRenderer>() : nullptr;
}

void setRendererEnabled(const Ref<GameObject>& o, bool on) {
    if (SpriteRenderer* r = spriteOf(o)) r->setEnabled(on);
}

// Angle between two vectors in degrees, from 0 to 180 and without a turning direction. A vector
// too short to have a direction gives 0, and the clamp keeps rounding from pushing the cosine past
// 1, where acos returns NaN.
float unsignedAngle(Vec3 a, Vec3 b) {
    const float la = a.length(), lb = b.length();
    if (la < 1e-12f || lb < 1e-12f) return 0;
    const float c = std::clamp(Vec3::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * math::rad2deg;
}

}  // namespace

void strikerArea::awake() {
    // Looked up once, so strikerPosition must be set by now; with body_ empty, aimAtPointer()
    // returns at its first test and no pull is measured.
    if (strikerPosition) body_ = strikerPosition->getComponent<player>();
}

void strikerArea::start() {
    resetAim();
}

void strikerArea::resetAim() {
    strikerforce = 0;
    if (mousePointA) mousePointA->transform().setPosition({0, 0, 0});
    if (mousePointB) mousePointB->transform().setPosition({0, 0, 0});
    if (arrow) arrow->setActive(false);
    if (circle) circle->setActive(false);
    gameManager* match = runningMatch();
    if (match && !match->inPlay)
        if (Collider* touchArea = gameObject().getComponent<Collider>())
            touchArea->setEnabled(false);
}

void strikerArea::onPointerDrag() {
    aimAtPointer();
}

void strikerArea::aimAtPointer() {
    if (!body_ || !body_->aimable || !mousePointA || !strikerPosition) return;
    // The follower itself moves only after the pointer events of a frame: a pull read from it
    // lags a frame, and a flick lifted after one drag frame would measure none. Without a
    // finger on the screen (or just off it) there is nothing newer to follow.
    if (Input::pointerHeld() || Input::pointerReleased())
        if (auto* follower = mousePointA->getComponent<mouseFollow>()) follower->follow();
    if (arrow) arrow->setActive(true);
    if (circle) circle->setActive(true);

    const Vec3 holder = transform().position();
    const Vec3 pointA = mousePointA->transform().position();
    currentDistance = Vec3::distance(pointA, holder);
    if (currentDistance <= minDistance) {
        // safeSpace keeps its earlier value here, but doArrowAndCircleStuff() sets the force to 0
        // for such a pull, so the power still comes out as 0.
        isup = false;
    } else {
        isup = true;
        const bool inRange = currentDistance <= maxDistance;
        safeSpace = inRange ? currentDistance : maxDistance;
        if (SpriteRenderer* r = spriteOf(arrow)) r->color = inRange ? kInRange : kBeyondRange;
    }
    doArrowAndCircleStuff();
    // Must follow doArrowAndCircleStuff(), which picks strikerforce for this pull. If maxDistance
    // is 5, a pull of 3 gives 3 * 15 = 45, and a pull of 7 is capped to 5 and gives 5 * 20 = 100.
    shootpower = std::fabs(safeSpace) * strikerforce;

    // The pull's length is measured from the holder, but its direction runs from the striker body
    // to point A. The impulse later uses the negated direction, so the striker leaves away from
    // the pointer.
    const Vec3 u = (pointA - strikerPosition->transform().position()).normalized();
    if (mousePointB) mousePointB->transform().setPosition(pointBFor(holder, u));
    shootDirection = u;
}

void strikerArea::doArrowAndCircleStuff() {
    setRendererEnabled(circle, true);
    if (currentDistance <= minDistance) {
        setRendererEnabled(arrow, false);
        setRendererEnabled(circle, false);
        strikerforce = 0;
    } else {
        if (currentDistance <= maxDistance) {
            strikerforce = inRangeForce;
            setRendererEnabled(arrow, true);
            setRendererEnabled(circle, true);
        } else {
            strikerforce = beyondRangeForce;
        }
        if (arrow && strikerPosition) {
            const Vec3 s = strikerPosition->transform().position();
            arrow->transform().setPosition({s.x, s.y, strikerZPos});
        }
    }
    if (!strikerPosition) return;
    const Vec3 striker = strikerPosition->transform().position();
    if (circle) circle->transform().setPosition(striker + Vec3{0, 0, 0.07f});

    if (arrow && mousePointB) {
        const Vec3 v = mousePointB->transform().position() - striker;
        const float a = unsignedAngle(v, transform().forward());
        const float r = unsignedAngle(v, transform().right());
        // The angle to the right axis cannot tell up from down, so the angle to forward (-y) picks
        // the sign. Straight up gives a = 180 and r = 90, a turn of +90; straight down gives a = 0
        // and r = 90, a turn of -90.
        arrow->transform().setEulerAngles({0, 0, a >= 90 ? r : -r});
    }
    // The scale comes from the capped pull, not from currentDistance, so dragging past maxDistance
    // does not feed a larger value in.
    const float s = visualScale(safeSpace);
    if (arrow) arrow->transform().setLocalScale({2 * s, 2 * s, 0.001f});
    if (circle) circle->transform().setLocalScale({2.5f * s, 2.5f * s, 0.001f});
}

void strikerArea::arrowAndCircleInvisibal() {
    hideArrowAndCircle();
}

void strikerArea::onPointerUp() {
    aimAtPointer();
    if (!isup) return;
    fireShot();
}

void strikerArea::fireShot() {
    gameManager* match = runningMatch();
    if (match && match->releaseGate) {
        const StrikerRelease release{transform().position().x, shootDirection, safeSpace,
                                     strikerforce};
        // True means the gate has taken the shot: nothing is fired now, and clearing isup disarms
        // this pull. False falls through to firing at once.
        if (match->releaseGate->holdRelease(match->player, release)) {
            isup = false;
            return;
        }
    }
    fireShotNow();
}

void strikerArea::fireShotNow() {
    // Runs before the impulse so that the push meets bodies already in their shot state, with the
    // shooter no longer aimable.
    releaseShot(*this, runningMatch(), body_.get());
    arrowAndCircleInvisibal();
    if (body_ && body_->rigidbody)
        body_->rigidbody->addForce(-shootDirection * shootpower, ForceMode::Impulse);
    isup = false;
}

void strikerArea::fireRelease(const StrikerRelease& release) {
    shootDirection = release.direction;
    safeSpace = release.pull;
    strikerforce = release.force;
    // The power is worked out again from the pull and force given: 4 and 15 make 60. The holder is
    // not moved here, so it must already stand where the shot is to start.
    shootpower = std::fabs(safeSpace) * strikerforce;
    isup = true;
    fireShotNow();
}

void strikerArea::inspect(Inspector& in) {
    using M = MemberTable<strikerArea>;
    static const M members{
        M::inherited<AimState>(&AimState::inspectAim),
        {"resetAim", &strikerArea::resetAim},
        {"doArrowAndCircleStuff", &strikerArea::doArrowAndCircleStuff},
        {"arrowAndCircleInvisibal", &strikerArea::arrowAndCircleInvisibal},
    };
    members.list(*this, in);
}

}  // namespace ts
