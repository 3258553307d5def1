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

// Enough narrowings to pin a step's path down to a few micrometres.
constexpr int kSearchSteps = 30;

}  // namespace

std::optional<float> ballDistance(const btVector3& centre, float radius,
                                  const btCollisionShape& shape, const btTransform& pose) {
    auto d = pointDistance(centre, shape, pose);
    if (!d) return std::nullopt;
    return float(*d - radius);
}

std::optional<float> ballFirstTouch(const btVector3& from, const btVector3& to, float radius,
                                    const btCollisionShape& shape, const btTransform& pose) {
    const btVector3 path = to - from;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // Where |from + t path - centre| first equals the sum of the radii.
        const btScalar reach = static_cast<const btSphereShape&>(shape).getRadius() + radius;
        const btVector3 m = from - pose.getOrigin();
        const btScalar c = m.length2() - reach * reach;
        if (c <= 0) return 0.f;
        const btScalar a = path.length2(), b = m.dot(path);
        const btScalar disc = b * b - a * c;
        if (a <= 0 || b >= 0 || disc < 0) return std::nullopt;
        const btScalar t = (-b - std::sqrt(disc)) / a;
        if (t > 1) return std::nullopt;
        return float(t);
    }
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btVector3 origin = pose.invXform(from);
    const btVector3 direction = pose.getBasis().transpose() * path;
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btScalar rounding = box.getMargin() + radius;
    // The box grown by the ball and the margin holds the rounded shape the ball's centre must
    // reach: the path's span inside it brackets the first touch.
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar half = core[i] + rounding;
        if (std::fabs(direction[i]) < btScalar(1e-12)) {
            if (std::fabs(origin[i]) > half) return std::nullopt;
            continue;
        }
        btScalar t0 = (-half - origin[i]) / direction[i], t1 = (half - origin[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) return std::nullopt;
    // Signed distance from the rounded box along the path; convex, so its lowest point in the
    // span and the first point within reach before it are found by halving.
    auto at = [&](btScalar t) {
        const btVector3 p = origin + direction * t;
        btVector3 q(std::fabs(p.x()) - core.x(), std::fabs(p.y()) - core.y(),
                    std::fabs(p.z()) - core.z());
        const btScalar inside = std::min(std::max({q.x(), q.y(), q.z()}), btScalar(0));
        q.setMax(btVector3(0, 0, 0));
        return q.length() + inside - rounding;
    };
    if (at(enter) <= 0) return float(enter);
    const btScalar golden = btScalar(0.5) * (std::sqrt(btScalar(5)) - 1);
    btScalar lo = enter, hi = leave;
    for (int i = 0; i < kSearchSteps; ++i) {
        const btScalar a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        if (at(a) <= at(b)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    btScalar lowest = (lo + hi) / 2;
    if (at(lowest) > 0) return std::nullopt;
    btScalar outside = enter, inside = lowest;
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
