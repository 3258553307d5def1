/*
 * Keeps a collider component and its entry in the physics system in step. Going live or being
 * switched on adds the collider, the opposite removes it, and record_ tells whether it is in:
 * setters write their field first and notify the physics only when a record exists. The shape
 * classes send their edits through shapeChanged, and the inspect methods use these same setters,
 * so an edit made there reaches the physics too.
 */
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_system.h"
#include "platform/member_table.h"
#include "platform/physics.h"

namespace ts {

// ---- Collider ----

Collider::Collider(const Collider& o)
    : Component(o), isTrigger_(o.isTrigger_), material_(o.material_), center_(o.center_) {}

Collider::~Collider() {
    // A collider that never joined, or that outlives the physics system, has nothing to take out.
    if (record_)
        if (PhysicsSystem* p = PhysicsSystem::current()) p->removeCollider(*this);
}

void Collider::onLive(bool live) {
    PhysicsSystem* p = PhysicsSystem::current();
    if (!p) return;
    // A disabled collider whose object goes live takes the other branch, so removeCollider is also
    // reached for a collider that was never added.
    if (live && enabled()) {
        p->addCollider(*this);
    } else {
        p->removeCollider(*this);
    }
}

void Collider::onEnabledChanged() {
    PhysicsSystem* p = PhysicsSystem::current();
    if (!p) return;
    // The record_ test prevents a second add. Enabling on an inactive or detached object does
    // nothing here; onLive adds the collider later, since it checks enabled() itself.
    if (enabled() && gameObject().activeInHierarchy() && !gameObject().isDetached() && !record_) {
        p->addCollider(*this);
    } else if (!enabled()) {
        p->removeCollider(*this);
    }
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (PhysicsSystem* p = PhysicsSystem::current(); p && record_) p->triggerChanged(*record_);
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (PhysicsSystem* p = PhysicsSystem::current(); p && record_) p->colliderChanged(*record_);
}

Rigidbody* Collider::attachedRigidbody() const {
    // With a record the answer is the body the physics joined it to, null when there is none; the
    // hierarchy is searched only without a record.
    if (record_) return record_->body ? record_->body->rigidbody : nullptr;
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::materialEdited() {
    if (PhysicsSystem* p = PhysicsSystem::current(); p && record_) p->materialsChanged();
}

void Collider::inspect(Inspector& in) {
    using M = MemberTable<Collider>;
    // Read through the const material(); written through the other, which tells the physics.
    auto materialPart = [](float PhysicMaterial::*part) {
        return [part](const Collider& c) { return c.material().*part; };
    };
    // The member pointer is captured by value because the setters live on in the static table
    // after this call returns.
    auto editMaterial = [](float PhysicMaterial::*part) {
        return [part](Collider& c, float v) { c.material().*part = v; };
    };
    static const M members{
        M::property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger),
        M::property("bounciness", materialPart(&PhysicMaterial::bounciness),
                    editMaterial(&PhysicMaterial::bounciness)),
        M::property("friction", materialPart(&PhysicMaterial::friction),
                    editMaterial(&PhysicMaterial::friction)),
        M::property("center", &Collider::center, &Collider::setCenter),
    };
    members.list(*this, in);
}

// ---- shapes ----

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void SphereCollider::inspect(Inspector& in) {
    using M = MemberTable<SphereCollider>;
    static const M members{
        M::inherited<Collider>(),
        M::property("radius", &SphereCollider::radius, &SphereCollider::setRadius),
    };
    members.list(*this, in);
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}

void BoxCollider::inspect(Inspector& in) {
    using M = MemberTable<BoxCollider>;
    static const M members{
        M::inherited<Collider>(),
        M::property("size", &BoxCollider::size, &BoxCollider::setSize),
    };
    members.list(*this, in);
}

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
}

}  // namespace ts
