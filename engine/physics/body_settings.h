#pragma once
// Applies a Rigidbody's settings to its Bullet body (engine-internal).

#include "engine/physics/physics_records.h"

namespace ts {

struct BodyAccess {
    /// Damping, axis locks, gravity, sleep thresholds and continuous collision detection.
    static void applySettings(BodyRecord& rec, Vec3 worldGravity);
    /// Mass, inertia and the kinematic flag; only while the body is out of the world.
    static void applyMode(BodyRecord& rec);
    /// The body leaves the world: its velocities stay with the component.
    static void keepStateOnLeave(BodyRecord& rec);
    /// The body joins: velocities kept by the component go to Bullet.
    static void restoreStateOnJoin(BodyRecord& rec);
    /// `v`, or zero when any part of it is not finite (logged once per body).
    static Vec3 finiteOrZero(Rigidbody& rb, Vec3 v, const char* what);
    /// After a step: a body whose velocity or pose stopped being finite is put back where it
    /// was before the step, at rest (logged once per body). True when it was.
    static bool stopIfNonFinite(BodyRecord& rec);
};

}  // namespace ts
