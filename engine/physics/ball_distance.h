#pragma once
// Exact distances from a ball to a ball or a box, and the first moment a ball moving in a
// straight line touches one. Trigger volumes are measured with these after every step: they are
// far cheaper than a collision query, and exact where Bullet's iterative casts stop short.

#include <optional>

class btCollisionShape;
class btTransform;
class btVector3;

namespace ts {

/// Signed distance between a ball of `radius` centred at `centre` and `shape` (a ball or a
/// box, margins included) at `pose`: negative while they overlap. Empty for other shapes.
std::optional<float> ballDistance(const btVector3& centre, float radius,
                                  const btCollisionShape& shape, const btTransform& pose);

/// The first fraction of the way from `from` to `to` at which the ball touches `shape`
/// (distance zero or less), or empty when it never does or `shape` is neither a ball nor a box.
std::optional<float> ballFirstTouch(const btVector3& from, const btVector3& to, float radius,
                                    const btCollisionShape& shape, const btTransform& pose);

}  // namespace ts
