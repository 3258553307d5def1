#pragma once
// Shot planning shared by the computer opponent and the autoplay of player 1: the ray probe that
// looks for a hole marker behind a target marble, and the aim a probed point gives. Nothing here
// keeps state between calls; the probe reads the running physics world and nothing else.

#include <optional>

#include "base/tags.h"
#include "pieces/striker_area.h"
#include "platform/math.h"
#include "platform/object.h"

namespace ts {

/// What one probe found.
struct ProbeResult {
    /// Where the first segment hit something: the point the shot flies toward.
    std::optional<Vec3> firstHit;
    /// Segments that ended on a hole marker (each one makes the shot).
    int holeHits = 0;
    /// The first segment ended on a hole marker: the striker itself would fly into the hole.
    bool firstHitIsHole = false;

    bool reachesHole() const { return holeHits > 0; }
};

/// Limits of the computer's pull, as set on its component.
struct AimLimits {
    float minDistance = 0;
    float maxDistance = 0.6f;
    /// Depth at which point B is drawn.
    float strikerZPos = -0.835f;
};

/// The computer's aim toward a probed point A.
struct RobotAim {
    /// Distance from the holder to point A, unclamped.
    float currentDistance = 0;
    /// That distance clamped to the limits.
    float safeSpace = 0;
    /// minDistance < currentDistance <= maxDistance (green arrow; red otherwise).
    bool inRange = false;
    /// Power factor: 24 within maxDistance, 19 beyond.
    float strikerforce = 0;
    float shootpower = 0;
    /// Point A mirrored through the holder, at depth strikerZPos.
    Vec3 pointB;
    /// Unit vector from the striker toward point B (away from point A).
    Vec3 shootDirection;
};

/// Where a finger presses and pulls to give a shot through the human aiming path.
struct FingerPull {
    /// On the holder's touch area.
    Vec3 press;
    /// The pull point: the striker flies away from it.
    Vec3 pull;
    /// Straight 3D length from the holder to the pull point.
    float length = 0;
};

/// Settings of the human aiming component that a finger shot has to respect; the defaults are
/// those a `strikerArea` is constructed with.
struct FingerSettings {
    /// Pulls up to this length arm nothing.
    float minDistance = 0.25f;
    /// Longer pulls give full power.
    float maxDistance = 5;
    /// Power per unit of pull within range, and beyond it (times maxDistance).
    float forcePerUnit = strikerArea::inRangeForce;
    float fullPowerForce = strikerArea::beyondRangeForce;
    /// Depth at which the pointer follower stands.
    float followerDepth = -0.8f;
    /// Shortest pull used, kept clear of minDistance.
    float shortestPull = 0.3f;
    /// How far a pull keeps from maxDistance either way, so a hand's few pixels of
    /// unsteadiness never change which side of it the pull ends on.
    float clearOfFullPower = 0.04f;

    /// The settings of a person's aiming component, as its scene set them.
    static FingerSettings of(const strikerArea& aim);
};

class ShotPlanner {
  public:
    /// Longest ray segment.
    static constexpr float rayLength = 10;
    /// Only colliders of the default layer stop a probe.
    static constexpr int rayLayer = 0;
    /// Tag of the hole markers the probe looks for.
    static constexpr std::string_view holeMarkerTag = tags::holeMarker;
    /// Power factors within and beyond the longest pull.
    static constexpr float forceInRange = 24;
    static constexpr float forceBeyondRange = 19;
    /// Impulse factor of a pull that is no longer than minDistance.
    static constexpr float shortPullImpulse = 20;

    /// One probe of `rayCount` segments: the first from `origin` along `direction` (board plane),
    /// each later one from the previous hit along the reverse of its surface normal. Hits on
    /// `ignore` (and its children) are looked through.
    static ProbeResult probe(Vec3 origin, Vec2 direction, int rayCount,
                             const GameObject* ignore = nullptr);
    /// The computer's aim from holder and striker positions toward point A.
    static RobotAim aim(Vec3 holder, Vec3 striker, Vec3 pointA, const AimLimits& limits);
    /// The impulse the computer's release gives for an aim.
    static Vec3 impulse(const RobotAim& aim, float minDistance);
    /// Power the computer's rule gives a first hit at `distance` from the holder.
    static float powerFor(float distance, const AimLimits& limits);
    /// Roll (degrees about z) that lays the arrow along the shot; `v` is point B minus striker.
    static float arrowRoll(Vec3 v, Vec3 holderForward, Vec3 holderRight);
    /// Local scale factor (before doubling) of the arrow and circle for a clamped pull.
    static float visualScale(float safeSpace);
    /// Press and pull points that send a striker resting on `holder` toward `aimPoint` through
    /// the human aiming path with `power`: full power when `power` is at least that, otherwise
    /// the pull that gives it, kept within range (a stronger plan gets the strongest pull
    /// there) and clear of the dead zone.
    static FingerPull fingerPull(Vec3 holder, Vec3 aimPoint, float power,
                                 const FingerSettings& settings = {});
    /// Power the human aiming component gives a pull of `length`.
    static float fingerPower(float length, const FingerSettings& settings = {});
};

}  // namespace ts
