#include "engine/physics/ball_distance.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

// Signed distance from a point to the shape's surface (the box's edges rounded by its margin,
// as Bullet's own tests see them).
std::optional<btScalar> pointDistance(const btVector3& point, const btCollisionShape& shape,
                                      const btTransform& pose) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const auto& ball = static_cast<const btSphereShape&>(shape);
        return (point - pose.getOrigin()).length() - ball.getRadius();
    }
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btVector3 local = pose.invXform(point);
        const btVector3 core = box.getHalfExtentsWithoutMargin();
        btVector3 q(std::fabs(local.x()) - core.x(), std::fabs(local.y()) - core.y(),
                    std::fabs(local.z()) - core.z());
        const btScalar inside = std::min(std::max({q.x(), q.y(), q.z()}), btScalar(0));
        q.setMax(btVector3(0, 0, 0));
        return q.length() + inside - box.getMargin();
    }
    return std::nullopt;
}

// Enough halvings to pin a step's path down to well under a micrometre.
constexpr int kSearchSteps = 40;

}  // namespace

std::optional<float> ballDistance(const btVector3& centre, float radius,
                                  const btCollisionShape& shape, const btTransform& pose) {
    auto d = pointDistance(centre, shape, pose);
    if (!d) return std::nullopt;
    return float(*d - radius);
}

std::optional<float> ballFirstTouch(const btVector3& from, const btVector3& to, float radius,
                                    const btCollisionShape& shape, const btTransform& pose) {
    // The distance from a convex shape is convex along a straight path: find its lowest point,
    // then where the path first comes within reach before it.
    auto at = [&](btScalar t) { return *pointDistance(from.lerp(to, t), shape, pose) - radius; };
    if (!pointDistance(from, shape, pose)) return std::nullopt;
    if (at(0) <= 0) return 0.f;
    const btScalar golden = btScalar(0.5) * (std::sqrt(btScalar(5)) - 1);
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < kSearchSteps; ++i) {
        const btScalar a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        if (at(a) <= at(b)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    btScalar lowest = (lo + hi) / 2;
    if (at(1) <= at(lowest)) lowest = 1;
    if (at(lowest) > 0) return std::nullopt;
    btScalar outside = 0, inside = lowest;
    for (int i = 0; i < kSearchSteps; ++i) {
        const btScalar mid = (outside + inside) / 2;
        if (at(mid) <= 0) {
            inside = mid;
        } else {
            outside = mid;
        }
    }
    return float(inside);
}

}  // namespace ts
