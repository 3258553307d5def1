/*
 * Slows a striker or marble that enters the trigger, lifts its constraints and reverses its motion
 * along z.
 */
#include "match/robot_hole.h"

#include "base/tags.h"
#include "platform/physics.h"

namespace ts {

void robothole::onTriggerEnter(Collider& other) {
    const GameObject& object = other.gameObject();
    if (!object.compareTag(tags::striker) && !tags::isMarble(object)) return;
    Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    body->setConstraints(RigidbodyConstraints::None);
    other.material().bounciness = 0;
    // A velocity of (5, 0, -1) becomes (1, 0, 0.8).
    Vec3 v = body->velocity() / 5.0f;
    v.z *= -4.0f;
    body->setVelocity(v);
    body->setAngularVelocity(body->angularVelocity() / 5.0f);
}

}  // namespace ts
