/*
 * Runs the computer's turn as a frame loop plus delayed tasks. While isstop is false, update
 * slides the holder and probes; once a probe or a delayed check sets isstop, the same update turns
 * point A into an aim and arms the shot through isup. The firing task then calls MouseUp, which
 * releases only an armed shot. The aim fields of AimState carry the result from the aiming frames
 * to the release, and shotsReleased_ tells the delayed checks whether a shot has gone since they
 * were scheduled.
 */
#include "opponent/robot_player.h"

#include "base/timer.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "match/player.h"
#include "opponent/shot_planner.h"
#include "pieces/match_lookup.h"
#include "pieces/shot_state.h"
#include "pieces/snooker_ball_controller.h"
#include "pieces/striker_area.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/time.h"

namespace ts {
namespace {

constexpr Color kInRange{0, 1, 0, 1};
constexpr Color kOutOfRange{1, 0, 0, 1};

}  // namespace

// Parts already handed over are kept; only a component without a striker body borrows them. With
// neither source body_ stays empty, and update then never aims.
void RobotPlayer::awake() {
    // Seated on a person's holder after the build, it aims with that holder's parts.
    if (!strikerPosition)
        if (auto* person = gameObject().getComponent<strikerArea>()) takePartsFrom(*person);
    if (strikerPosition) body_ = strikerPosition->getComponent<player>();
}

void RobotPlayer::start() {
    pickTarget();
}

void RobotPlayer::update() {
    player* body = ownBody();
    bool touching = body && body->overMarble;
    // This runs before the match check, so the arrow and circle follow the marble contact even
    // while no match is in play.
    if (arrow) arrow->setActive(!touching);
    if (circle) circle->setActive(!touching);

    gameManager* match = runningMatch();
    if (!match || !match->inPlay) return;

    if (!isstop) {
        slide();
        // A probe that succeeded during this slide falls through, so the first aim is made in the
        // same frame.
        if (!isstop) return;
    }
    // Its own body is the active one whenever this runs (its holder is active).
    if (body_ && body_->aimable) aimFromPointA();
}

// Takes one sweep step. The direction is settled first, then the probe is cast from the position
// before the move. At x = 0.63 the distance to the right turn is 0.045, under turnReach, so
// isstart becomes 1 and this frame already moves left.
void RobotPlayer::slide() {
    pickTarget();
    Transform& holder = transform();
    Vec3 at = holder.position();
    if (Vec3::distance(at, {rightTurn, at.y, at.z}) < turnReach) isstart = 1;
    if (Vec3::distance(at, {leftTurn, at.y, at.z}) < turnReach) isstart = 0;

    player* body = ownBody();
    // No probe is cast while the striker lies over a marble or when no target is left; point A
    // then keeps its last place.
    if (!(body && body->overMarble) && tempPos1) {
        Vec3 target = tempPos1->transform().position();
        CastRay(at, {target.x - at.x, target.y - at.y});
    }

    Vec3 goal{isstart == 1 ? leftTurn : rightTurn, at.y, at.z};
    holder.setPosition(Vec3::moveTowards(at, goal, speed * Time::deltaTime()));
    // Every sliding frame schedules its own check, so many are pending at once; the tests inside
    // the check let only one of them stop the sweep.
    CheckInTrigger();
}

void RobotPlayer::pickTarget() {
    // The list is rebuilt on each call, so marbles that have become inactive drop out before the
    // draw. The index relies on Random::range leaving out its upper bound, which is the list's
    // size.
    g3.clear();
    for (const Ref<SnookerBallController>& marble : SnookerBallController::all())
        if (marble && marble->gameObject().compareTag(targetTag) &&
            marble->gameObject().activeInHierarchy())
            g3.emplace_back(&marble->gameObject());
    // With no marble of its own left there is nothing to aim at; the sweep and fallback go on.
    tempPos1 = g3.empty() ? Ref<GameObject>() : g3[std::size_t(Random::range(0, int(g3.size())))];
}

void RobotPlayer::CastRay(Vec3 origin, Vec2 direction) {
    ProbeResult probe = ShotPlanner::probe(origin, direction, RayCount);
    // Point A moves to the first hit even when no hole was reached, so the fallback shot aims at
    // what the latest probe struck.
    if (probe.firstHit && mousePointA) mousePointA->transform().setPosition(*probe.firstHit);
    // Each hole hit schedules its own firing. With two hits the first release clears isup, and the
    // second does nothing unless an aim has armed the shot again in between.
    for (int i = 0; i < probe.holeHits; ++i) {
        isstop = true;
        showAimRenderers(true);
        scheduleFiring(probeFireDelay);
    }
}

void RobotPlayer::CheckInTrigger() {
    // The count is captured by value. A check scheduled at second 0 with count 3 finds 4 at second
    // 5 if a shot went in between, and gives up even though a new sweep may be running.
    int shotsAtSchedule = shotsReleased_;
    Timer::Schedule(*this, fallbackDelay, [this, shotsAtSchedule] {
        if (shotsAtSchedule != shotsReleased_) return;
        player* body = ownBody();
        // A check that comes due over a marble is simply dropped; those scheduled by later sliding
        // frames try again.
        if ((body && body->overMarble) || isstop) return;
        isstop = true;
        showAimRenderers(true);
        scheduleFiring(fallbackFireDelay);
    });
}

void RobotPlayer::RandomShot() {
    Timer::Schedule(*this, probeFireDelay, [this] {
        if (isstop) return;
        isstop = true;
        showAimRenderers(true);
        scheduleFiring(probeFireDelay);
    });
}

// With isstop set, update goes on to aiming as soon as the body is aimable; the sweep waits for
// resumeSweep and then heads right.
void RobotPlayer::RobotPlayerpos() {
    isstop = true;
    isstart = 0;
}

void RobotPlayer::scheduleFiring(float delay) {
    Timer::Schedule(*this, delay, [this] { fire(); });
}

// If nothing is armed, MouseUp returns at once and only the renderers go off.
void RobotPlayer::fire() {
    showAimRenderers(false);
    MouseUp();
}

void RobotPlayer::aimFromPointA() {
    if (!mousePointA || !strikerPosition) return;
    Vec3 holder = transform().position();
    Vec3 striker = strikerPosition->transform().position();
    RobotAim aim = ShotPlanner::aim(holder, striker, mousePointA->transform().position(),
                                    {minDistance, maxDistance, strikerZPos});
    // The distance and its clamped value must be stored before doArrowAndCircleStuff, which reads
    // both for the power factor and the scale.
    currentDistance = aim.currentDistance;
    safeSpace = aim.safeSpace;
    if (SpriteRenderer* r = rendererOf(arrow)) r->color = aim.inRange ? kInRange : kOutOfRange;
    isup = true;
    // As for a finger, the visuals read the previous frame's point B; point A stands still
    // while the computer aims, so they lag by one frame only when aiming begins.
    doArrowAndCircleStuff();
    shootpower = aim.shootpower;
    if (mousePointB) mousePointB->transform().setPosition(aim.pointB);
    shootDirection = aim.shootDirection;
}

void RobotPlayer::doArrowAndCircleStuff() {
    // With maxDistance at 0.6, a distance of exactly 0.6 still takes 24, while 0.7 takes 19.
    strikerforce =
        currentDistance <= maxDistance ? ShotPlanner::forceInRange : ShotPlanner::forceBeyondRange;
    if (!strikerPosition) return;
    Vec3 striker = strikerPosition->transform().position();
    if (arrow) arrow->transform().setPosition({striker.x, striker.y, strikerZPos});
    if (circle) circle->transform().setPosition(striker + Vec3{0, 0, 0.07f});
    if (arrow && mousePointB) {
        Vec3 v = mousePointB->transform().position() - striker;
        float roll = ShotPlanner::arrowRoll(v, transform().forward(), transform().right());
        arrow->transform().setEulerAngles({0, 0, roll});
    }
    // The scale follows the clamped pull, so the visuals stop growing once point A is farther than
    // maxDistance.
    float s = ShotPlanner::visualScale(safeSpace);
    if (arrow) arrow->transform().setLocalScale({2 * s, 2 * s, 0.001f});
    if (circle) circle->transform().setLocalScale({2 * s, 2 * s, 0.001f});
}

void RobotPlayer::arrowAndCircleInvisibal() {
    hideArrowAndCircle();
}

// Clearing isup makes a repeated call harmless until the next aim, and raising shotsReleased_
// outdates the fallback checks still pending.
void RobotPlayer::MouseUp() {
    if (!isup) return;
    releaseShot(*this, runningMatch(), body_.get());
    arrowAndCircleInvisibal();
    // Only the three values stored by aimFromPointA are filled in; the other fields keep their
    // defaults.
    RobotAim aim;
    aim.currentDistance = currentDistance;
    aim.shootpower = shootpower;
    aim.shootDirection = shootDirection;
    if (body_ && body_->rigidbody)
        body_->rigidbody->addForce(ShotPlanner::impulse(aim, minDistance), ForceMode::Impulse);
    isup = false;
    ++shotsReleased_;
}

// Works apart from the active flag set in update and from the zero scale set after a release; the
// visuals are seen only when all three allow it.
void RobotPlayer::showAimRenderers(bool on) {
    if (SpriteRenderer* r = rendererOf(arrow)) r->setEnabled(on);
    if (SpriteRenderer* r = rendererOf(circle)) r->setEnabled(on);
}

player* RobotPlayer::ownBody() const {
    return body_.get();
}

// Gives null for an empty reference as well as for an object without a sprite renderer, so callers
// test the result.
SpriteRenderer* RobotPlayer::rendererOf(const Ref<GameObject>& object) const {
    return object ? object->getComponent<SpriteRenderer>() : nullptr;
}

void RobotPlayer::inspect(Inspector& in) {
    using M = MemberTable<RobotPlayer>;
    static const M members{
        M::inherited<AimState>(&AimState::inspectAim),
        {"RayCount", &RobotPlayer::RayCount},
        {"speed", &RobotPlayer::speed},
        {"isstart", &RobotPlayer::isstart},
        {"g3", &RobotPlayer::g3},
        {"tempPos1", &RobotPlayer::tempPos1},
        {"isstop", &RobotPlayer::isstop},
        {"targetTag", &RobotPlayer::targetTag},
        {"pickTarget", &RobotPlayer::pickTarget},
        {"CheckInTrigger", &RobotPlayer::CheckInTrigger},
        {"MouseUp", &RobotPlayer::MouseUp},
        {"doArrowAndCircleStuff", &RobotPlayer::doArrowAndCircleStuff},
        {"arrowAndCircleInvisibal", &RobotPlayer::arrowAndCircleInvisibal},
        {"RandomShot", &RobotPlayer::RandomShot},
        {"RobotPlayerpos", &RobotPlayer::RobotPlayerpos},
    };
    members.list(*this, in);
}

}  // namespace ts
