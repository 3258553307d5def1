#include "engine/physics/physics_system.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/physics/body_settings.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/swept_dynamics_world.h"
#include "platform/log.h"

namespace ts {
namespace {

PhysicsSystem* livePhysics = nullptr;

// Component::transform() is out of line; the per-sync checks go straight to the object.
const Transform& transformOf(const Component& c) {
    return c.gameObject().transform();
}

// Tags in btCollisionObject::getUserIndex telling what getUserPointer points at.
constexpr int kUserBody = 1;
constexpr int kUserStatic = 2;

// One combine rule for bounciness and friction: the average of the two surfaces.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// Bullet's pools hold 4,096 manifolds and pair algorithms, each threaded on a free list when
// the world is made: megabytes written for every match, whose board pairs a few hundred at
// most. Past the pool Bullet takes what it needs from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// Most pairs on a board at rest are two sleepers, which Bullet's own callback turns away only
// after two calls into the dispatcher: the same test, made first.
void skipSleepingPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                       const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!o0->isActive() && !o1->isActive()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// A body this still for this long falls asleep (Bullet's default of 2 s is for big worlds).
constexpr btScalar kTimeToSleep = 0.5f;

// Refreshed every step: only a change is written (Bullet counts every write as a revision).
void setMaterial(btCollisionObject& o, const PhysicMaterial& m) {
    if (o.getRestitution() != m.bounciness) o.setRestitution(m.bounciness);
    if (o.getFriction() != m.friction) o.setFriction(m.friction);
}

void setTriggerFlag(btCollisionObject& o, bool trigger) {
    int flags = o.getCollisionFlags();
    flags = trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                    : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
}

// The collider's pose in the world, its centre offset included.
btTransform colliderWorldPose(const Collider& c, const WorldPose& object) {
    return btTransform(toBt(object.rotation), toBt(object.transformPoint(c.center())));
}
btTransform colliderWorldPose(const Collider& c) {
    return colliderWorldPose(c, worldPoseOf(c.transform()));
}

}  // namespace

Rigidbody* PhysicsSystem::registeredBodyAbove(const Collider& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->record_) return rb;
    return nullptr;
}

PhysicsSystem::PhysicsSystem()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SweptDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                  solver_.get(), config_.get())) {
    // Balls against boxes (the board's plain surface, walls, volumes) by the exact closed-form test
    // rather than the general convex one Bullet picks by default.
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             boxSphere_.get());
    dispatcher_->setNearCallback(&skipSleepingPairs);
    // Bodies asleep and statics keep their bounds; what code moves is updated where it is moved.
    world_->setForceUpdateAllAabbs(false);
    static_cast<SweptDynamicsWorld&>(*world_).setAwakeStatics(&wokenStatics_);
    world_->setGravity(toBt(gravity_));
    btContactSolverInfo& info = world_->getSolverInfo();
    // Push overlaps apart by position only: correcting them through the velocity adds energy
    // to every bounce at our scale, where all overlaps are shallower than Bullet's default.
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = 0;
    // Below this approach speed a contact does not bounce (Bullet's default is 0.2).
    info.m_restitutionVelocityThreshold = 0.01f;
    // Sweeps of fast bodies ignore hits they move away from; Bullet's tolerance is for metres.
    world_->getDispatchInfo().m_allowedCcdPenetration = 0.001f;
    gCalculateCombinedRestitutionCallback = &averageRestitution;
    gCalculateCombinedFrictionCallback = &averageFriction;
    gDeactivationTime = kTimeToSleep;
    gContactAddedCallback = &smoothMeshContact;
    livePhysics = this;
}

PhysicsSystem::~PhysicsSystem() {
    contacts_.clear();
    for (auto& rec : bodies_) {
        rec->rigidbody->record_ = nullptr;
        BodyAccess::keepStateOnLeave(*rec);
        removeFromWorld(*rec);
    }
    for (auto& rec : colliders_) {
        rec->collider->record_ = nullptr;
        if (rec->object) world_->removeCollisionObject(rec->object.get());
    }
    bodies_.clear();  // compounds point at the colliders' shapes: go first
    colliders_.clear();
    if (livePhysics == this) livePhysics = nullptr;
    if (Engine* e = Engine::current()) e->removeSystem(*this);
}

PhysicsSystem* PhysicsSystem::current() {
    return livePhysics;
}

void PhysicsSystem::fixedStep(float dt) {
    syncIn();
    refreshMaterials();
    for (auto& rec : bodies_) {
        rec->velocityBefore = rec->body->getLinearVelocity();
        rec->poseBefore = rec->body->getWorldTransform();
        rec->activeBefore = rec->body->isActive();
    }
    // With every body asleep and nothing moved, a Bullet step would change nothing.
    const bool anyAwake =
        !wokenStatics_.empty() || std::any_of(bodies_.begin(), bodies_.end(),
                                              [](const auto& rec) { return rec->activeBefore; });
    if (anyAwake) world_->stepSimulation(dt, 0);
    sleepStatics();
    // A body asleep before and after the step was not moved by it.
    for (auto& rec : bodies_)
        if ((rec->activeBefore || rec->body->isActive()) && BodyAccess::stopIfNonFinite(*rec))
            world_->updateSingleAabb(rec->body.get());
    // Before the write-back: a fast body caught by a volume is moved back along its path.
    contacts_.collect(*world_);
    writeBack();
    contacts_.dispatch();
}

void PhysicsSystem::syncIn() {
    const bool attached = topologyDirty_;
    if (topologyDirty_) attachColliders();
    // No transform anywhere has changed since the last sync left every pose as written (the
    // computer casts many rays a frame; a board at rest is written nothing).
    const bool posesAsSynced = !attached && syncedEdits_ == Transform::editCount();
    // Nothing moved and no shape changed (the usual case between two ray casts).
    if (posesAsSynced && !shapesDirty_) return;
    const bool staticsAsSynced =
        !attached && !shapesDirty_ && syncedWatchedEdits_ == Transform::watchedEditCount();
    shapesDirty_ = false;
    for (auto& rec : bodies_)
        rec->inPlace = posesAsSynced || rec->writtenChain.matches(transformOf(*rec->rigidbody));
    rebuildShapes(posesAsSynced, staticsAsSynced);
    teleportMoved();
    syncedEdits_ = Transform::editCount();
    syncedWatchedEdits_ = Transform::watchedEditCount();
}

void PhysicsSystem::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (auto& rec : bodies_) BodyAccess::applySettings(*rec, gravity_);
}

// ---- registration ----

void PhysicsSystem::addBody(Rigidbody& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = &rb;
    rec->serial = nextSerial_++;
    rec->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, rec->empty.get());
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserIndex(kUserBody);
    rec->body->setUserPointer(rec.get());
    const Transform& t = rb.transform();
    rec->writtenPosition = t.position();
    rec->writtenRotation = t.rotation();
    rec->body->setWorldTransform(
        btTransform(toBt(rec->writtenRotation), toBt(rec->writtenPosition)));
    rec->body->setInterpolationWorldTransform(rec->body->getWorldTransform());
    rb.record_ = rec.get();
    addToWorld(*rec);
    BodyAccess::restoreStateOnJoin(*rec);
    bodies_.push_back(std::move(rec));
    topologyDirty_ = true;
}

void PhysicsSystem::removeBody(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    for (ColliderRecord* c : rec->colliders) {
        c->body = nullptr;
        c->childIndex = -1;
        c->shapeDirty = true;
    }
    BodyAccess::keepStateOnLeave(*rec);
    removeFromWorld(*rec);
    rb.record_ = nullptr;
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == rec; });
    topologyDirty_ = true;
}

void PhysicsSystem::addCollider(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->serial = nextSerial_++;
    c.record_ = rec.get();
    colliders_.push_back(std::move(rec));
    topologyDirty_ = true;
}

void PhysicsSystem::removeCollider(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) return;
    contacts_.colliderRemoved(*rec);
    detachCollider(*rec);
    std::erase(unwatchedColliders_, rec);
    c.record_ = nullptr;
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == rec; });
}

void PhysicsSystem::colliderChanged(ColliderRecord& rec) {
    rec.shapeDirty = true;
    if (rec.body) rec.body->shapeDirty = true;
    shapesDirty_ = true;
}

void PhysicsSystem::triggerChanged(ColliderRecord& rec) {
    if (rec.body) {
        updateTriggerFlag(*rec.body);
    } else if (rec.object) {
        setTriggerFlag(*rec.object, rec.collider->isTrigger());
        wakeStatic(*rec.object);
    }
}

void PhysicsSystem::bodyModeChanged(BodyRecord& rec) {
    // A mesh collider counts only on a kinematic body.
    rec.shapeDirty = true;
    shapesDirty_ = true;
    removeFromWorld(rec);
    addToWorld(rec);
}

ColliderRecord* PhysicsSystem::colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kUserStatic)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kUserBody) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (body->children.empty()) return nullptr;
    if (body->compound && childIndex >= 0 && std::size_t(childIndex) < body->children.size())
        return body->children[std::size_t(childIndex)];
    return body->children.front();
}

// ---- sync in ----

void PhysicsSystem::attachColliders() {
    topologyDirty_ = false;
    materialsDirty_ = true;
    for (auto& rec : colliders_) {
        Rigidbody* rb = registeredBodyAbove(*rec->collider);
        BodyRecord* want = rb ? rb->record_ : nullptr;
        if (want == rec->body && (want || rec->object)) continue;
        detachCollider(*rec);
        rec->body = want;
        if (want) {
            want->colliders.push_back(rec.get());
            want->shapeDirty = true;
        }
        rec->shapeDirty = true;
    }
}

void PhysicsSystem::detachCollider(ColliderRecord& rec) {
    if (rec.body) {
        std::erase(rec.body->colliders, &rec);
        rec.body->shapeDirty = true;
        shapesDirty_ = true;
        rec.body = nullptr;
        rec.childIndex = -1;
    }
    if (rec.object) {
        std::erase(wokenStatics_, rec.object.get());
        world_->removeCollisionObject(rec.object.get());
        rec.object.reset();
        restartPairingWhenEmpty();
    }
}

void PhysicsSystem::rebuildShapes(bool posesAsSynced, bool staticsAsSynced) {
    // A static chain is marked watched: while no watched transform was edited, no static moved
    // or changed its scale, and only the colliders of bodies need a look.
    if (staticsAsSynced) {
        for (ColliderRecord* rec : unwatchedColliders_) rebuildShape(*rec, posesAsSynced);
    } else {
        unwatchedColliders_.clear();
        for (auto& rec : colliders_) {
            rebuildShape(*rec, posesAsSynced);
            if (!rec->object) unwatchedColliders_.push_back(rec.get());
        }
    }
    for (auto& rec : bodies_)
        if (rec->shapeDirty) rebuildBodyShape(*rec);
}

void PhysicsSystem::rebuildShape(ColliderRecord& rec, bool posesAsSynced) {
    // A collider whose chain is unedited since it was last seen has its scale (and, when
    // static, its pose) unchanged too.
    const Transform& t = transformOf(*rec.collider);
    if (!rec.shapeDirty && (posesAsSynced || rec.writtenChain.matches(t))) return;
    Vec3 scale = t.lossyScale();
    if (rec.shapeDirty || !(scale == rec.builtScale)) {
        rec.built = buildShape(*rec.collider, scale);
        rec.builtScale = scale;
        rec.shapeDirty = false;
        if (rec.body) {
            rec.body->shapeDirty = true;
        } else {
            rebuildStatic(rec);
        }
    }
    if (rec.object) {
        moveStatic(rec);
    } else {
        rec.writtenChain.take(t);
    }
}

void PhysicsSystem::rebuildStatic(ColliderRecord& rec) {
    if (rec.object) {
        std::erase(wokenStatics_, rec.object.get());
        world_->removeCollisionObject(rec.object.get());
    }
    rec.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *rec.object;
    o.setCollisionShape(rec.built.shape.get());
    o.setUserIndex(kUserStatic);
    o.setUserPointer(&rec);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (rec.built.mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    setTriggerFlag(o, rec.collider->isTrigger());
    setMaterial(o, std::as_const(*rec.collider).material());
    materialsDirty_ = true;
    const WorldPose pose = worldPoseOf(rec.collider->transform());
    o.setWorldTransform(colliderWorldPose(*rec.collider, pose));
    rec.writtenPosition = pose.position;
    rec.writtenRotation = pose.rotation;
    rec.writtenChain.take(rec.collider->transform(), true);
    world_->addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    wakeStatic(o);
}

// Bullet skips the narrowphase of a pair only when neither party is active, and a plain
// collision object stays active for ever: a resting body would be tested against the board
// every step. A static sleeps, except in the step after it appears, moves or changes its
// trigger flag, when the bodies asleep on or in it must still be measured against it.
void PhysicsSystem::wakeStatic(btCollisionObject& o) {
    o.forceActivationState(ACTIVE_TAG);
    if (std::find(wokenStatics_.begin(), wokenStatics_.end(), &o) == wokenStatics_.end())
        wokenStatics_.push_back(&o);
}

void PhysicsSystem::sleepStatics() {
    for (btCollisionObject* o : wokenStatics_) o->forceActivationState(ISLAND_SLEEPING);
    wokenStatics_.clear();
}

void PhysicsSystem::rebuildBodyShape(BodyRecord& rec) {
    rec.shapeDirty = false;
    materialsDirty_ = true;
    rec.children.clear();
    rec.compound.reset();
    bool kinematic = rec.rigidbody->isKinematic();
    std::vector<ColliderRecord*> parts;
    for (ColliderRecord* c : rec.colliders) {
        c->childIndex = -1;
        if (!c->built.shape) continue;
        if (c->built.shape->isConcave() && !kinematic) {
            Log::warning("a mesh collider on a moving body is ignored: " +
                         c->collider->gameObject().path());
            continue;
        }
        parts.push_back(c);
    }
    btCollisionShape* shape = rec.empty.get();
    float innerRadius = 0;
    bool single = parts.size() == 1 &&
                  &parts[0]->collider->gameObject() == &rec.rigidbody->gameObject() &&
                  parts[0]->collider->center() == Vec3{};
    if (single) {
        shape = parts[0]->built.shape.get();
        innerRadius = parts[0]->built.innerRadius;
        rec.children.push_back(parts[0]);
    } else if (!parts.empty()) {
        rec.compound = std::make_unique<btCompoundShape>(false, int(parts.size()));
        btTransform bodyPose(toBt(rec.rigidbody->transform().rotation()),
                             toBt(rec.rigidbody->transform().position()));
        btTransform toBody = bodyPose.inverse();
        innerRadius = parts[0]->built.innerRadius;
        for (ColliderRecord* c : parts) {
            c->childIndex = int(rec.children.size());
            rec.compound->addChildShape(toBody * colliderWorldPose(*c->collider),
                                        c->built.shape.get());
            rec.children.push_back(c);
            innerRadius = std::min(innerRadius, c->built.innerRadius);
        }
        shape = rec.compound.get();
    }
    rec.innerRadius = innerRadius;
    bool inWorld = rec.inWorld;
    if (inWorld) removeFromWorld(rec);
    rec.body->setCollisionShape(shape);
    if (inWorld) addToWorld(rec);
}

void PhysicsSystem::updateTriggerFlag(BodyRecord& rec) {
    bool allTriggers = !rec.children.empty();
    for (ColliderRecord* c : rec.children) allTriggers = allTriggers && c->collider->isTrigger();
    setTriggerFlag(*rec.body, allTriggers);
}

void PhysicsSystem::addToWorld(BodyRecord& rec) {
    BodyAccess::applyMode(rec);
    updateTriggerFlag(rec);
    BodyAccess::applySettings(rec, gravity_);
    if (rec.rigidbody->isKinematic()) {
        world_->addRigidBody(rec.body.get(), btBroadphaseProxy::KinematicFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
        world_->addRigidBody(rec.body.get());
    }
    // Adding a body resets its gravity to the world's; switch it off again where asked.
    BodyAccess::applySettings(rec, gravity_);
    rec.inWorld = true;
}

void PhysicsSystem::removeFromWorld(BodyRecord& rec) {
    if (!rec.inWorld) return;
    world_->removeRigidBody(rec.body.get());
    rec.inWorld = false;
    restartPairingWhenEmpty();
}

void PhysicsSystem::restartPairingWhenEmpty() {
    // Bullet orders new pairs by proxy ids, which would grow for the process's life: an empty
    // world numbers them from the start again, so a scene plays the same whatever came before.
    if (world_->getNumCollisionObjects() == 0) broadphase_->resetPool(dispatcher_.get());
}

void PhysicsSystem::teleportMoved() {
    for (auto& rec : bodies_) {
        btRigidBody& body = *rec->body;
        if (rec->inPlace) continue;
        const Transform& t = transformOf(*rec->rigidbody);
        rec->writtenChain.take(t);
        const WorldPose now = worldPoseOf(t);
        Vec3 p = now.position;
        Quat q = now.rotation;
        if (p == rec->writtenPosition && q == rec->writtenRotation) continue;
        btTransform pose(toBt(q), toBt(p));
        body.setWorldTransform(pose);
        // A kinematic body moves with the velocity Bullet derives from its last two poses; any
        // other body moved by code is teleported, keeping its velocity.
        if (!rec->rigidbody->isKinematic()) body.setInterpolationWorldTransform(pose);
        body.activate(true);
        world_->updateSingleAabb(&body);
        rec->writtenPosition = p;
        rec->writtenRotation = q;
    }
}

void PhysicsSystem::moveStatic(ColliderRecord& rec) {
    const Transform& t = transformOf(*rec.collider);
    if (rec.writtenChain.matches(t)) return;
    rec.writtenChain.take(t, true);
    const WorldPose pose = worldPoseOf(t);
    Vec3 p = pose.position;
    Quat q = pose.rotation;
    if (p == rec.writtenPosition && q == rec.writtenRotation) return;
    rec.object->setWorldTransform(colliderWorldPose(*rec.collider, pose));
    world_->updateSingleAabb(rec.object.get());
    wakeStatic(*rec.object);
    rec.writtenPosition = p;
    rec.writtenRotation = q;
}

void PhysicsSystem::refreshMaterials() {
    if (!materialsDirty_) return;
    materialsDirty_ = false;
    for (auto& rec : bodies_)
        if (!rec->children.empty())
            setMaterial(*rec->body, std::as_const(*rec->children.front()->collider).material());
    for (auto& rec : colliders_)
        if (rec->object) setMaterial(*rec->object, std::as_const(*rec->collider).material());
}

// ---- sync out ----

void PhysicsSystem::writeBack() {
    for (auto& rec : bodies_) {
        const btRigidBody& body = *rec->body;
        if (rec->rigidbody->isKinematic() || (!body.isActive() && !rec->activeBefore)) continue;
        Transform& t = rec->rigidbody->transform();
        // This write moves and turns the body only, which changes no collider's scale: a
        // collider seen unchanged until now is seen as it is after the write.
        colliderChainsHeld_.clear();
        for (ColliderRecord* c : rec->colliders)
            if (!c->shapeDirty && c->writtenChain.matches(transformOf(*c->collider)))
                colliderChainsHeld_.push_back(c);
        const btTransform& pose = body.getWorldTransform();
        const Vec3 p = fromBt(pose.getOrigin());
        const Quat q = fromBt(pose.getRotation());
        // As Transform::setPosition and setRotation do, with the parent's pose found once.
        if (const GameObject* parent = t.gameObject().parent()) {
            const WorldPose above = worldPoseOf(parent->transform());
            const Vec3 unrotated = above.rotation.inverse() * (p - above.position);
            auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
            t.setLocalPosition({safeDiv(unrotated.x, above.scale.x),
                                safeDiv(unrotated.y, above.scale.y),
                                safeDiv(unrotated.z, above.scale.z)});
            t.setLocalRotation(above.rotation.inverse() * q);
            rec->writtenPosition = above.transformPoint(t.localPosition());
            rec->writtenRotation = above.rotation * t.localRotation();
        } else {
            t.setLocalPosition(p);
            t.setLocalRotation(q);
            rec->writtenPosition = p;
            rec->writtenRotation = q;
        }
        rec->writtenChain.take(t);
        for (ColliderRecord* c : colliderChainsHeld_)
            c->writtenChain.take(transformOf(*c->collider));
    }
}

// ---- queries ----

std::vector<Rigidbody*> PhysicsSystem::bodies(bool activeOnly) const {
    std::vector<Rigidbody*> out;
    out.reserve(bodies_.size());
    for (const auto& rec : bodies_) {
        if (activeOnly && (rec->rigidbody->isKinematic() || !rec->body->isActive())) continue;
        out.push_back(rec->rigidbody);
    }
    return out;
}

}  // namespace ts
