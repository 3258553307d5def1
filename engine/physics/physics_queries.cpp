/*
 * Answers ray casts against the physics world and forwards the static Physics calls to the current
 * PhysicsSystem. A cast first syncs pending edits into Bullet, then walks Bullet's broadphase with
 * a HitCollector, which gathers hits from two routes: balls and boxes solved here, and mesh
 * triangles reported back by Bullet. The hits are then ordered by distance and turned into
 * RaycastHit values naming the collider and its body. With no current system, the Physics calls
 * return an empty result or a default, and the setters do nothing.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/physics_records.h"
#include "engine/physics/physics_system.h"
#include "platform/physics.h"

namespace ts {
namespace {

// Rays longer than this are cut: the world is a few units across, and float precision along
// a longer ray would blur the hit point.
constexpr float kLongestRay = 1000.f;

// The distance runs along the ray in world units and the normal is in world space. The shape tests
// leave collider null; HitCollector::test fills it in before storing the hit.
struct Hit {
    btScalar distance;
    btVector3 normal;
    ColliderRecord* collider;
};

struct Ray {
    btVector3 origin;
    btVector3 direction;  ///< unit length
    btScalar length;
};

// Exact ray tests for balls and boxes: Bullet's convex ray cast stops iterating a centimetre or
// so from the surface, as coarse as our marbles. A ray that starts inside misses.
std::optional<Hit> raySphere(const Ray& ray, const btTransform& pose, const btSphereShape& s) {
    // Solves |m + t * direction| = r, which for a unit direction is t² + 2bt + c = 0. A ray
    // starting 5 from the centre of a ball of radius 1 and aimed at it has b = -5, c = 24 and disc
    // = 1, so t = 4.
    btVector3 centre = pose.getOrigin();
    btScalar r = s.getRadius();
    btVector3 m = ray.origin - centre;
    btScalar b = m.dot(ray.direction);
    btScalar c = m.length2() - r * r;
    // c is zero or less when the origin is on or inside the ball.
    if (c <= 0) return std::nullopt;
    btScalar disc = b * b - c;
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry point. It is negative when the ball lies behind the origin.
    btScalar t = -b - std::sqrt(disc);
    if (t < 0 || t > ray.length) return std::nullopt;
    return Hit{t, (ray.origin + ray.direction * t - centre) / r, nullptr};
}

// Slab test in the box's own frame: the ray is inside the box between the last slab it enters and
// the first it leaves. The pose only rotates and shifts, so the local direction stays unit length
// and enter is a world distance.
std::optional<Hit> rayBox(const Ray& ray, const btTransform& pose, const btBoxShape& box) {
    btVector3 half = box.getHalfExtentsWithMargin();
    btTransform toLocal = pose.inverse();
    btVector3 o = toLocal * ray.origin;
    btVector3 d = toLocal.getBasis() * ray.direction;
    btScalar enter = -1e30f, leave = 1e30f;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab never crosses its faces, and dividing by d[i] would blow up: it
        // misses if it starts outside the slab, otherwise this axis sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i];
        btScalar t1 = (half[i] - o[i]) / d[i];
        // The normal faces against the ray. With half = 1, o = -3 and d = 1, t0 = 2 and t1 = 4, so
        // the entry face is the negative one. From o = 3 with d = -1 they come out as 4 and 2, and
        // the swap picks the positive face.
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
    }
    // enter > leave means the ray left one slab before entering another. A negative enter means
    // the box is behind the origin or the ray starts inside it.
    if (axis < 0 || enter > leave || enter < 0 || enter > ray.length) return std::nullopt;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    return Hit{enter, pose.getBasis() * n, nullptr};
}

std::optional<Hit> rayConvex(const Ray& ray, const btTransform& pose,
                             const btCollisionShape& shape) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return raySphere(ray, pose, static_cast<const btSphereShape&>(shape));
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return rayBox(ray, pose, static_cast<const btBoxShape&>(shape));
    return std::nullopt;
}

// Gathers candidates from Bullet's broadphase: balls and boxes are tested exactly here (and
// Bullet is told to skip them); meshes go on to Bullet's own triangle ray test, which is exact.
class HitCollector final : public btCollisionWorld::RayResultCallback {
  public:
    HitCollector(const Ray& ray, unsigned mask, bool hitTriggers)
        : ray_(ray), mask_(mask), hitTriggers_(hitTriggers) {}

    // Bullet asks this for each object whose bounds the ray may cross. Returning true hands the
    // object to Bullet's own ray test, so it is done only for meshes; other shapes have been dealt
    // with by the time false is returned. Being const, it needs hits to be mutable.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers_ && !o->hasContactResponse()) return false;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->isConcave()) return passes(PhysicsSystem::colliderOf(o, -1));
        if (shape->isCompound()) {
            // The child number passed on finds the right record because rebuildBodyShape fills the
            // compound and the body's children list in the same order.
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                test(o, o->getWorldTransform() * compound->getChildTransform(i),
                     *compound->getChildShape(i), i);
        } else {
            test(o, o->getWorldTransform(), *shape, -1);
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        if (ColliderRecord* rec = PhysicsSystem::colliderOf(r.m_collisionObject, -1))
            hits.push_back({r.m_hitFraction * ray_.length, n, rec});
        // Returns the fraction unchanged, so Bullet does not shorten the ray and goes on reporting
        // farther hits. One mesh can therefore yield several hits, one for each triangle crossed.
        return m_closestHitFraction;
    }

    mutable std::vector<Hit> hits;

  private:
    bool passes(const ColliderRecord* rec) const {
        if (!rec) return false;
        int layer = rec->collider->gameObject().layer();
        // A layer outside 0 to 31 has no bit in the mask and is rejected before layerMask sees it.
        return layer >= 0 && layer < 32 && (mask_ & Physics::layerMask(layer));
    }
    void test(const btCollisionObject* o, const btTransform& pose, const btCollisionShape& shape,
              int child) const {
        ColliderRecord* rec = PhysicsSystem::colliderOf(o, child);
        if (!passes(rec)) return;
        if (auto hit = rayConvex(ray_, pose, shape)) {
            hit->collider = rec;
            hits.push_back(*hit);
        }
    }

    Ray ray_;
    unsigned mask_;
    bool hitTriggers_;
};

}  // namespace

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  unsigned layerMask, bool nearestOnly) {
    Vec3 dir = direction.normalized();
    float length = std::min(maxDistance, kLongestRay);
    // The negated comparison also turns away a NaN length, which std::min passes through. An
    // infinite maxDistance has already become kLongestRay.
    if (dir == Vec3{} || !(length > 0)) return {};
    // Must come before the ray test: objects moved or reshaped by code since the last sync would
    // otherwise be hit where they used to be.
    syncIn();
    Ray ray{toBt(origin), toBt(dir), length};
    HitCollector collect(ray, layerMask, queriesHitTriggers_);
    world_->rayTest(ray.origin, ray.origin + ray.direction * length, collect);
    auto nearer = [](const Hit& a, const Hit& b) { return a.distance < b.distance; };
    if (nearestOnly) {
        // The first of the nearest, as the stable sort below would put it first.
        auto nearest = std::min_element(collect.hits.begin(), collect.hits.end(), nearer);
        // An empty list has no element to swap, and the resize below then keeps it at zero.
        if (nearest != collect.hits.end()) std::iter_swap(collect.hits.begin(), nearest);
        collect.hits.resize(std::min<std::size_t>(collect.hits.size(), 1));
    } else {
        // Stable, so hits at equal distance stay in the order they were collected.
        std::stable_sort(collect.hits.begin(), collect.hits.end(), nearer);
    }
    std::vector<RaycastHit> out;
    out.reserve(collect.hits.size());
    for (const Hit& h : collect.hits) {
        float distance = float(h.distance);
        RaycastHit hit;
        hit.point = origin + dir * distance;
        hit.normal = fromBt(h.normal).normalized();
        hit.distance = distance;
        hit.collider = h.collider->collider;
        // A static collider has no body record, so its hit carries a null rigidbody.
        hit.rigidbody = h.collider->body ? h.collider->body->rigidbody : nullptr;
        out.push_back(hit);
        if (nearestOnly) break;
    }
    return out;
}

// ---- Physics ----

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           unsigned layerMask) {
    PhysicsSystem* p = PhysicsSystem::current();
    if (!p) return std::nullopt;
    auto hits = p->raycastAll(origin, direction, maxDistance, layerMask, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask) {
    auto found = raycast(origin, direction, maxDistance, layerMask);
    // On a miss the caller's hit is left untouched.
    if (found) hit = *found;
    return found.has_value();
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            unsigned layerMask) {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->raycastAll(origin, direction, maxDistance, layerMask, false)
             : std::vector<RaycastHit>{};
}

bool Physics::queriesHitTriggers() {
    PhysicsSystem* p = PhysicsSystem::current();
    return !p || p->queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool on) {
    if (PhysicsSystem* p = PhysicsSystem::current()) p->setQueriesHitTriggers(on);
}

Vec3 Physics::gravity() {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->gravity() : Vec3{0, 0, 9.81f};
}

void Physics::setGravity(Vec3 g) {
    if (PhysicsSystem* p = PhysicsSystem::current()) p->setGravity(g);
}

// Leaves out kinematic bodies as well as those asleep.
std::vector<Rigidbody*> Physics::activeBodies() {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->bodies(true) : std::vector<Rigidbody*>{};
}

std::vector<Rigidbody*> Physics::allBodies() {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->bodies(false) : std::vector<Rigidbody*>{};
}

}  // namespace ts
