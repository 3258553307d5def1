/*
 * Replaces a body's velocity after a cushion contact with one worked out from its velocity before
 * the contact.
 */
#include "base/cushion_bounce.h"

#include "platform/physics.h"

namespace ts {

void bounceOffCushion(Rigidbody& body, Vec3 before, const Collision& contact, float depthSpeed) {
    if (contact.contacts.empty()) return;
    const float speed = before.length();
    const Vec3 direction = Vec3::reflect(before.normalized(), contact.contacts.front().normal);
    // With depthSpeed 0, (3, 4, 0) against normal (-1, 0, 0) leaves as (-3, 4, 0), still at speed
    // 5.
    body.setVelocity({direction.x * speed, direction.y * speed, depthSpeed});
}

}  // namespace ts
