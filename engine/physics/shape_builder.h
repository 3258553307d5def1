#pragma once
// Builds the Bullet shape of a collider at a given scale. Margins: a sphere's margin lies
// inside its radius; boxes and meshes get margins of a millimetre or two, since Bullet's default
// of 0.04 is as big as our marbles.

#include "engine/physics/physics_records.h"

namespace ts {

/// The collider's shape, or an empty BuiltShape when it has none (an empty or broken mesh).
BuiltShape buildShape(const Collider& collider, Vec3 scale);

}  // namespace ts
