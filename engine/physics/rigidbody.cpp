/*
 * Keeps each body's settings and motion in step with its Bullet body. While a Rigidbody has a
 * record, velocity and pose are read from and written to Bullet; without one, the stored velocity
 * fields stand in, and keepStateOnLeave and restoreStateOnJoin carry motion across the change.
 * Setters store their value first and then push it through BodyAccess, or straight to Bullet for
 * damping, so a body that joins later can be set up from the same fields. applySettings needs the
 * record's inner radius to be current, and restoreStateOnJoin needs the axis factors already set.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/body_settings.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_system.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/physics.h"

namespace ts {
namespace {

// Continuous collision detection starts once a step moves a body this fraction of its inner
// radius, with a swept ball this fraction of that radius.
constexpr float kCcdMotionFraction = 0.5f;
constexpr float kCcdSweptFraction = 0.9f;

// Bullet multiplies motion by these factors per axis, so 0 locks an axis and 1 leaves it free:
// freezing only position Y gives the linear factor (1, 0, 1).
float axisFactor(RigidbodyConstraints c, RigidbodyConstraints lock) {
    return has(c, lock) ? 0.f : 1.f;
}

btVector3 linearFactor(RigidbodyConstraints c) {
    return {axisFactor(c, RigidbodyConstraints::FreezePositionX),
            axisFactor(c, RigidbodyConstraints::FreezePositionY),
            axisFactor(c, RigidbodyConstraints::FreezePositionZ)};
}

btVector3 angularFactor(RigidbodyConstraints c) {
    return {axisFactor(c, RigidbodyConstraints::FreezeRotationX),
            axisFactor(c, RigidbodyConstraints::FreezeRotationY),
            axisFactor(c, RigidbodyConstraints::FreezeRotationZ)};
}

btRigidBody* bulletBody(BodyRecord* rec) {
    return rec ? rec->body.get() : nullptr;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool finite(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    return finite(t.getOrigin()) && finite(m[0]) && finite(m[1]) && finite(m[2]);
}

// One flag per body covers every kind of bad value, so after a bad velocity is logged, a later bad
// force on that body is corrected silently. This keeps a value that goes bad at each step from
// flooding the log.
void logNonFinite(Rigidbody& rb, bool& logged, const char* what) {
    if (logged) return;
    logged = true;
    Log::warning(std::string("non-finite ") + what + " zeroed on " + rb.gameObject().path());
}

}  // namespace

// ---- BodyAccess ----

void BodyAccess::applySettings(BodyRecord& rec, Vec3 worldGravity) {
    const Rigidbody& rb = *rec.rigidbody;
    btRigidBody& body = *rec.body;
    body.setDamping(rb.drag_, rb.angularDrag_);
    btVector3 lin = linearFactor(rb.constraints_);
    btVector3 ang = angularFactor(rb.constraints_);
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    // A locked axis does not move, whatever velocity it had when it was locked.
    body.setLinearVelocity(body.getLinearVelocity() * lin);
    body.setAngularVelocity(body.getAngularVelocity() * ang);
    int flags = body.getFlags();
    if (rb.useGravity_) {
        body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet takes an acceleration here and scales it by the mass itself.
        body.setGravity(toBt(worldGravity));
    } else {
        // The flag makes Bullet skip this body when it hands out world gravity; without it, a
        // later change of world gravity would overwrite the zero set here.
        body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // The threshold is kinetic energy per unit of mass, so v = sqrt(2e): 0.005 gives 0.1 units per
    // second. Dividing by the radius gives the spin at which a ball's surface moves that fast, 5
    // rad/s for a radius of 0.02. The floor of 0.01 prevents a division by zero for bodies with no
    // inner radius.
    float linearSleep = std::sqrt(2 * std::max(rb.sleepThreshold_, 0.f));
    float radius = std::max(rec.innerRadius, 0.01f);
    body.setSleepingThresholds(linearSleep, linearSleep / radius);
    // An inner radius of 0.01 starts the sweep after 0.005 of motion in a step, with a ball of
    // 0.009. A motion threshold of zero turns the sweep off in Bullet.
    if (rec.innerRadius > 0) {
        body.setCcdMotionThreshold(rec.innerRadius * kCcdMotionFraction);
        body.setCcdSweptSphereRadius(rec.innerRadius * kCcdSweptFraction);
    } else {
        body.setCcdMotionThreshold(0);
    }
}

void BodyAccess::applyMode(BodyRecord& rec) {
    const Rigidbody& rb = *rec.rigidbody;
    btRigidBody& body = *rec.body;
    int flags = body.getCollisionFlags();
    // Bullet expects a kinematic body to have zero mass, and it must not fall asleep, or its moves
    // would stop being followed. The real mass stays in mass_ for when the body becomes dynamic
    // again.
    if (rb.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = body.getCollisionShape();
        // Bullet's empty shape asserts when asked for its inertia. Leaving the inertia at zero
        // gives a zero inverse, so torques do not turn a body without a shape.
        if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            shape->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
        // The plain setter, which activate() uses, refuses to leave DISABLE_DEACTIVATION, so a
        // formerly kinematic body would never sleep without this forced change.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // The world-space inertia is derived from the values just set and the current orientation, so
    // it has to be refreshed after them.
    body.updateInertiaTensor();
}

Vec3 BodyAccess::finiteOrZero(Rigidbody& rb, Vec3 v, const char* what) {
    if (finite(v)) return v;
    logNonFinite(rb, rb.nonFiniteLogged_, what);
    return {};
}

// Returns true only when the body had to be reset. It then loses its velocities and pending
// forces, and goes back to the pose in poseBefore, or to the last written pose if that one is not
// finite either.
bool BodyAccess::stopIfNonFinite(BodyRecord& rec) {
    btRigidBody& body = *rec.body;
    if (finite(body.getLinearVelocity()) && finite(body.getAngularVelocity()) &&
        finite(body.getWorldTransform()))
        return false;
    logNonFinite(*rec.rigidbody, rec.rigidbody->nonFiniteLogged_, "motion");
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    const btTransform back =
        finite(rec.poseBefore) ? rec.poseBefore
                               : btTransform(toBt(rec.writtenRotation), toBt(rec.writtenPosition));
    body.setWorldTransform(back);
    // Bullet also keeps a pose for interpolation, which would otherwise still hold the bad
    // numbers.
    body.setInterpolationWorldTransform(back);
    return true;
}

void BodyAccess::keepStateOnLeave(BodyRecord& rec) {
    rec.rigidbody->velocity_ = fromBt(rec.body->getLinearVelocity());
    rec.rigidbody->angularVelocity_ = fromBt(rec.body->getAngularVelocity());
}

// Stored velocities have not been through the axis locks, so the factors are applied here.
void BodyAccess::restoreStateOnJoin(BodyRecord& rec) {
    rec.body->setLinearVelocity(toBt(rec.rigidbody->velocity_) * rec.body->getLinearFactor());
    rec.body->setAngularVelocity(toBt(rec.rigidbody->angularVelocity_) *
                                 rec.body->getAngularFactor());
}

// ---- Rigidbody ----

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      sleepThreshold_(o.sleepThreshold_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

// The world may already be gone when a body is destroyed, hence the null check.
Rigidbody::~Rigidbody() {
    if (record_)
        if (PhysicsSystem* p = PhysicsSystem::current()) p->removeBody(*this);
}

void Rigidbody::onLive(bool live) {
    PhysicsSystem* p = PhysicsSystem::current();
    if (!p) return;
    if (live) {
        p->addBody(*this);
    } else {
        p->removeBody(*this);
    }
}

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = bulletBody(record_);
    return b ? fromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    v = BodyAccess::finiteOrZero(*this, v, "velocity");
    btRigidBody* b = bulletBody(record_);
    if (!b) {
        velocity_ = v;
        return;
    }
    // Setting zero does not wake a sleeping body, so code may stop a resting body repeatedly
    // without keeping it awake.
    if (!(v == Vec3{})) b->activate(true);
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = bulletBody(record_);
    return b ? fromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    w = BodyAccess::finiteOrZero(*this, w, "angular velocity");
    btRigidBody* b = bulletBody(record_);
    if (!b) {
        angularVelocity_ = w;
        return;
    }
    if (!(w == Vec3{})) b->activate(true);
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finite(force)) {
        // It would have left the body with a velocity that is not a number: the body stops.
        BodyAccess::finiteOrZero(*this, force, "force");
        // The finiteOrZero call above serves only to log; the stop happens here, through the
        // setters, so it works with or without a Bullet body.
        setVelocity({});
        setAngularVelocity({});
        return;
    }
    btRigidBody* b = bulletBody(record_);
    if (isKinematic_) return;
    Vec3 perMass = force / mass_;
    if (!b) {
        // Without a Bullet body there is no step to integrate over, so only the two instant modes
        // change the stored velocity; Force and Acceleration have no effect.
        if (mode == ForceMode::Impulse) velocity_ += perMass;
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        return;
    }
    b->activate(true);
    // Bullet divides by mass, so the modes that ignore mass multiply by it first: with mass 0.5,
    // an acceleration of 4 becomes a force of 2, which Bullet turns back into 4.
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(toBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(toBt(force * mass_));
            break;
    }
}

void Rigidbody::setMass(float kg) {
    // Zero, negative and NaN masses all fail the comparison and become 1, which keeps the division
    // in addForce defined. On a dynamic body in the world, applyMode also recomputes inertia and
    // wakes it.
    mass_ = kg > 0 ? kg : 1.0f;
    if (record_ && !isKinematic_) BodyAccess::applyMode(*record_);
}

void Rigidbody::setDrag(float d) {
    drag_ = std::clamp(d, 0.f, 1.f);
    if (record_) record_->body->setDamping(drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::clamp(d, 0.f, 1.f);
    if (record_) record_->body->setDamping(drag_, angularDrag_);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (record_) {
        BodyAccess::applySettings(*record_, Physics::gravity());
        // A sleeping body is not integrated, so without this it would hang in place after gravity
        // is turned on.
        record_->body->activate(true);
    }
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (PhysicsSystem* p = PhysicsSystem::current(); p && record_) {
        p->bodyModeChanged(*record_);
    }
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (record_) {
        // This also drops velocity along newly locked axes; the wake that follows lets a body
        // react when an axis is freed.
        BodyAccess::applySettings(*record_, Physics::gravity());
        record_->body->activate(true);
    }
}

void Rigidbody::setSleepThreshold(float e) {
    sleepThreshold_ = std::max(e, 0.f);
    if (record_) BodyAccess::applySettings(*record_, Physics::gravity());
}

void Rigidbody::sleep() {
    // The stored velocities are cleared too, since they are what the getters return when there is
    // no Bullet body.
    velocity_ = {};
    angularVelocity_ = {};
    btRigidBody* b = bulletBody(record_);
    // A kinematic body stays in DISABLE_DEACTIVATION, as applyMode set it.
    if (!b || isKinematic_) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody(record_)) b->activate(true);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = bulletBody(record_);
    // A body outside the world counts as not sleeping.
    return b && !b->isActive();
}

Vec3 Rigidbody::position() const {
    btRigidBody* b = bulletBody(record_);
    // This is Bullet's pose, so a transform moved by code shows here only after the next sync.
    return b ? fromBt(b->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::inspect(Inspector& in) {
    // Edits from outside go through the setters, so a body in the world sees them at once.
    using M = MemberTable<Rigidbody>;
    // The table is built on first use and shared by all bodies; constraints pass through it as an
    // integer of flag bits.
    static const M members{
        M::property("mass", &Rigidbody::mass, &Rigidbody::setMass),
        M::property("drag", &Rigidbody::drag, &Rigidbody::setDrag),
        M::property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag),
        M::property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity),
        M::property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic),
        M::property("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::setSleepThreshold),
        M::property(
            "constraints", [](const Rigidbody& b) { return int(b.constraints()); },
            [](Rigidbody& b, int c) { b.setConstraints(RigidbodyConstraints(unsigned(c))); }),
        M::property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity),
        M::property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity),
    };
    members.list(*this, in);
}

}  // namespace ts
