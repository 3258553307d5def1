#pragma once
// Builds the Bullet shape of a collider at a given scale. Margins: a sphere's margin lies
// inside its radius; boxes and meshes get margins of a millimetre or two, since Bullet's default
// of 0.04 is as big as our marbles.

#include "engine/physics/physics_records.h"

class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace ts {

/// The collider's shape, or an empty BuiltShape when it has none (an empty or broken mesh).
BuiltShape buildShape(const Collider& collider, Vec3 scale);

/// Bullet's contact-added callback for worlds with built meshes: a contact on a triangle mesh
/// gets the normal of the surface, not of the triangle edge it met (install it as
/// gContactAddedCallback).
bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                       int index0, const btCollisionObjectWrapper* w1, int part1, int index1);

}  // namespace ts
