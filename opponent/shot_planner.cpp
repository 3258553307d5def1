/*
 * Holds the geometry and power rules shared by the computer's shot and the autoplay finger, with
 * no state between calls. For the computer, probe() finds the point to aim at, aim() turns it into
 * a pull and impulse() into a push on the striker. For a finger, powerFor() gives the wanted
 * power, fingerPull() the press and pull points, and fingerPower() what that pull really yields.
 */
#include "opponent/shot_planner.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace ts {
namespace {

/// Unsigned angle between two vectors, in degrees (0 when either is zero).
float angleBetween(Vec3 a, Vec3 b) {
    float lengths = a.length() * b.length();
    if (lengths < 1e-12f) return 0;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    float c = std::clamp(Vec3::dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(c) * math::rad2deg;
}

bool within(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

std::optional<RaycastHit> nearestHit(Vec3 origin, Vec3 direction, const GameObject* ignore) {
    constexpr unsigned mask = Physics::layerMask(ShotPlanner::rayLayer);
    if (!ignore) return Physics::raycast(origin, direction, ShotPlanner::rayLength, mask);
    // The first hit outside `ignore` is returned, so this relies on raycastAll listing hits by
    // rising distance.
    for (const RaycastHit& hit :
         Physics::raycastAll(origin, direction, ShotPlanner::rayLength, mask))
        if (!within(&hit.collider->gameObject(), ignore)) return hit;
    return std::nullopt;
}

}  // namespace

ProbeResult ShotPlanner::probe(Vec3 origin, Vec2 direction, int rayCount,
                               const GameObject* ignore) {
    ProbeResult result;
    Vec3 along{direction.x, direction.y, 0};
    for (int i = 0; i < rayCount; ++i) {
        if (along.sqrLength() < 1e-12f) break;  // a target under the striker gives no direction
        std::optional<RaycastHit> hit = nearestHit(origin, along, ignore);
        if (!hit) break;
        if (i == 0) result.firstHit = hit->point;
        if (hit->collider->gameObject().compareTag(holeMarkerTag)) {
            ++result.holeHits;
            if (i == 0) result.firstHitIsHole = true;
        }
        origin = hit->point;
        // A struck marble is driven against the contact normal, so the next segment goes that way:
        // normal (0, -1) continues along (0, 1).
        along = {-hit->normal.x, -hit->normal.y, 0};
    }
    return result;
}

RobotAim ShotPlanner::aim(Vec3 holder, Vec3 striker, Vec3 pointA, const AimLimits& limits) {
    RobotAim a;
    a.currentDistance = Vec3::distance(pointA, holder);
    a.inRange = limits.minDistance < a.currentDistance && a.currentDistance <= limits.maxDistance;
    // Outside the range, even at or below minDistance, the full maxDistance is used; impulse()
    // handles such short pulls separately.
    a.safeSpace = a.inRange ? a.currentDistance : limits.maxDistance;
    a.strikerforce = a.currentDistance <= limits.maxDistance ? forceInRange : forceBeyondRange;
    a.shootpower = std::fabs(a.safeSpace) * a.strikerforce;
    Vec3 towardA = (pointA - striker).normalized();
    // Point B lies opposite point A. With holder and striker at (0, 0) and A at (0, 0.5), B is (0,
    // -0.5) and shootDirection (0, -1), which impulse() negates to shoot toward A.
    a.pointB = holder - towardA * a.currentDistance;
    a.pointB.z = limits.strikerZPos;
    a.shootDirection = (a.pointB - striker).normalized();
    return a;
}

Vec3 ShotPlanner::impulse(const RobotAim& aim, float minDistance) {
    if (aim.currentDistance <= minDistance) return aim.shootDirection * -shortPullImpulse;
    return -aim.shootDirection * aim.shootpower;
}

float ShotPlanner::powerFor(float distance, const AimLimits& limits) {
    bool inRange = limits.minDistance < distance && distance <= limits.maxDistance;
    float force = distance <= limits.maxDistance ? forceInRange : forceBeyondRange;
    return (inRange ? distance : limits.maxDistance) * force;
}

float ShotPlanner::arrowRoll(Vec3 v, Vec3 holderForward, Vec3 holderRight) {
    float a = angleBetween(v, -holderForward);
    float r = angleBetween(-v, holderRight);
    // An unsigned angle cannot tell the side, so the angle to the reversed forward axis picks the
    // sign. With forward (0, 1, 0), right (1, 0, 0) and v (-1, -1, 0), both angles are 45 and the
    // roll is -45.
    return a >= 90 ? r : -r;
}

float ShotPlanner::visualScale(float safeSpace) {
    // Grows ever more slowly with the pull: 0 gives 0, and 0.6 gives about 0.83.
    return 2.2f * std::log2(1 + safeSpace / 2);
}

FingerSettings FingerSettings::of(const strikerArea& aim) {
    FingerSettings s;
    s.minDistance = aim.minDistance;
    s.maxDistance = aim.maxDistance;
    return s;
}

FingerPull ShotPlanner::fingerPull(Vec3 holder, Vec3 aimPoint, float power,
                                   const FingerSettings& settings) {
    FingerPull f;
    f.press = holder;
    // The margin keeps a pull off the threshold at maxDistance, where fingerPower() switches
    // rules. A power between the two rules gets the longest pull in range, and so less than was
    // asked.
    const float longestInRange = settings.maxDistance - settings.clearOfFullPower;
    if (power >= settings.fullPowerForce * settings.maxDistance)
        f.length = settings.maxDistance + settings.clearOfFullPower;
    else
        f.length = std::clamp(power / settings.forcePerUnit, settings.shortestPull, longestInRange);
    // The follower stands off the holder's depth; the pull length is measured in 3D.
    float depth = settings.followerDepth - holder.z;
    // For length 0.5 and depth 0.3 the planar part is 0.4; a depth beyond the length gives 0
    // instead of a negative root.
    float planar = std::sqrt(std::max(f.length * f.length - depth * depth, 0.0f));
    Vec3 away = Vec3{holder.x - aimPoint.x, holder.y - aimPoint.y, 0}.normalized();
    // An aim point straight above or below the holder in z gives no direction, so the pull goes
    // toward -y.
    if (away.sqrLength() < 1e-12f) away = {0, -1, 0};
    f.pull = holder + away * planar;
    f.pull.z = settings.followerDepth;
    return f;
}

float ShotPlanner::fingerPower(float length, const FingerSettings& settings) {
    // Both limits are inclusive: exactly minDistance gives no power, and exactly maxDistance still
    // uses forcePerUnit.
    if (length <= settings.minDistance) return 0;
    if (length <= settings.maxDistance) return settings.forcePerUnit * length;
    return settings.fullPowerForce * settings.maxDistance;
}

}  // namespace ts
