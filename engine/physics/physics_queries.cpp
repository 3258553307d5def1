#include <algorithm>

#include "engine/physics/physics_system.h"
#include "platform/physics.h"

namespace ts {
namespace {

// Rays longer than this are cut: the world is a few units across, and float precision along
// a longer ray would blur the hit point.
constexpr float kLongestRay = 1000.f;
// A hit this close to the ray's start on a shape that holds the start is the shape the ray
// starts in: it does not count.
constexpr float kStartInside = 1e-5f;

struct Hit {
    btScalar fraction;
    btVector3 normal;
    ColliderRecord* collider;
};

// Collects every hit that passes the mask and trigger filters.
class HitCollector final : public btCollisionWorld::RayResultCallback {
public:
    HitCollector(unsigned mask, bool hitTriggers, bool nearestOnly)
        : mask_(mask), hitTriggers_(hitTriggers), nearestOnly_(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers_ || o->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* rec = PhysicsSystem::colliderOf(r.m_collisionObject, child);
        if (!rec) return m_closestHitFraction;
        int layer = rec->collider->gameObject().layer();
        if (layer < 0 || layer > 31 || !(mask_ & Physics::layerMask(layer))) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_hitFraction, n, rec});
        if (!nearestOnly_) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    std::vector<Hit> hits;

private:
    unsigned mask_;
    bool hitTriggers_;
    bool nearestOnly_;
};

}  // namespace

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  unsigned layerMask, bool nearestOnly) {
    Vec3 dir = direction.normalized();
    float length = std::min(maxDistance, kLongestRay);
    if (dir == Vec3{} || !(length > 0)) return {};
    syncIn();
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * length);
    HitCollector collect(layerMask, queriesHitTriggers_, nearestOnly);
    world_->rayTest(from, to, collect);
    std::stable_sort(collect.hits.begin(), collect.hits.end(),
                     [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    for (const Hit& h : collect.hits) {
        float distance = float(h.fraction) * length;
        if (distance < kStartInside) continue;
        RaycastHit hit;
        hit.point = origin + dir * distance;
        hit.normal = fromBt(h.normal).normalized();
        hit.distance = distance;
        hit.collider = h.collider->collider;
        hit.rigidbody = h.collider->body ? h.collider->body->rigidbody : nullptr;
        out.push_back(hit);
        if (nearestOnly) break;
    }
    return out;
}

// ---- Physics ----

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask) {
    PhysicsSystem* p = PhysicsSystem::current();
    if (!p) return std::nullopt;
    auto hits = p->raycastAll(origin, direction, maxDistance, layerMask, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    auto found = raycast(origin, direction, maxDistance, layerMask);
    if (found) hit = *found;
    return found.has_value();
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask) {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->raycastAll(origin, direction, maxDistance, layerMask, false) : std::vector<RaycastHit>{};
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

std::vector<Rigidbody*> Physics::activeBodies() {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->bodies(true) : std::vector<Rigidbody*>{};
}

std::vector<Rigidbody*> Physics::allBodies() {
    PhysicsSystem* p = PhysicsSystem::current();
    return p ? p->bodies(false) : std::vector<Rigidbody*>{};
}

}  // namespace ts
