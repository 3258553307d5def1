#pragma once
// Marbles and strikers leave a cushion at the speed they met it with: the physics' own restitution
// would lose some of it at every touch.

#include "platform/math.h"

namespace ts {

struct Collision;
class Rigidbody;

/// Sends `body` off a cushion: `before` (its velocity before the contact) mirrored about the
/// contact's first normal at the same speed, across the board, with `depthSpeed` along the depth.
/// A contact without points changes nothing.
void bounceOffCushion(Rigidbody& body, Vec3 before, const Collision& contact, float depthSpeed);

}  // namespace ts
