/*
 * Adjusts a body's velocity directly, on top of what the physics engine computes.
 */
#include "match/body_braking.h"

#include <algorithm>

#include "platform/physics.h"
#include "platform/time.h"

namespace ts {

void brakeSlowBody(Rigidbody& body, float brakeBelow, float divisor, float stopBelow) {
    const Vec3 v = body.velocity(), w = body.angularVelocity();
    // A resting body stays asleep; a frozen game resumes exactly where it stopped.
    if ((v == Vec3{} && w == Vec3{}) || Time::timeScale() == 0 || v.length() > brakeBelow) return;
    // Division alone would leave a small rest: with divisor 2 and stopBelow 0.15, a speed of 0.4
    // becomes 0.2, then 0.1, which is set to zero together with the spin.
    Vec3 braked = v / divisor, spin = w / divisor;
    if (braked.length() <= stopBelow) braked = spin = Vec3{};
    body.setVelocity(braked);
    body.setAngularVelocity(spin);
}

void speedUpSinking(Rigidbody& body) {
    Vec3 v = body.velocity();
    // Written as a negation so that a depth speed that is not a number is turned away too. A speed
    // of 3 would double to 6 and is held at 5.
    if (!(v.z > 0.01f) || v.z >= maxSinkSpeed) return;
    v.z = std::min(v.z * 2, maxSinkSpeed);
    body.setVelocity(v);
}

}  // namespace ts
