#pragma once
// The 3D physics world over Bullet. Owns every Bullet object; bodies and colliders register as
// they join the running world. One fixed step: pull transforms moved by code into Bullet, one
// Bullet step of dt, write the bodies' poses back, then deliver the step's contact and trigger
// events. Scale: one world unit is one Bullet unit; margins, sleep thresholds and continuous
// collision detection are set for bodies a few centimetres across. A fast body is stopped where
// its sweep first meets something, keeping its speed for the bounce of the next step; Bullet
// sweeps only bodies with a single convex shape, so a body with several colliders (or an offset
// one) gets no sweep.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/physics/contact_tracker.h"
#include "platform/physics.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btCollisionAlgorithmCreateFunc;

namespace ts {

struct BodyRecord;
struct ColliderRecord;

class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The live physics world (the last one created), or nullptr.
    static PhysicsSystem* current();

    void fixedStep(float dt) override;

    /// Brings Bullet up to date with registrations, shape changes and transforms moved by code
    /// (the step does this first; queries do it too).
    void syncIn();

    /// Builds the world again from what the bodies hold now, in registration order, keeping
    /// nothing Bullet remembered (pairs, contacts, sleep counts): engine/physics/world_rebuild.cpp.
    void rebuildWorld();

    void setGravity(Vec3 g);
    Vec3 gravity() const { return gravity_; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    /// Ray cast against the world (see Physics::raycastAll).
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       unsigned layerMask, bool nearestOnly);
    std::vector<Rigidbody*> bodies(bool activeOnly) const;

    /// Registration, called by the components.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    /// A collider's shape changed; its trigger flag changed; the bodies above colliders changed.
    void colliderChanged(ColliderRecord& rec);
    void triggerChanged(ColliderRecord& rec);
    void topologyChanged() { topologyDirty_ = true; }
    /// A collider's material may have been edited: the next step reads them all again.
    void materialsChanged() { materialsDirty_ = true; }
    /// A body's kinematic flag or mass changed: re-add it with the right mass and groups.
    void bodyModeChanged(BodyRecord& rec);

    btDiscreteDynamicsWorld& world() { return *world_; }

    /// The collider a contact point or ray hit on `object` refers to (child index from Bullet).
    static ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex);

  private:
    static Rigidbody* registeredBodyAbove(const Collider& c);
    void attachColliders();
    void rebuildShapes(bool posesAsSynced, bool staticsAsSynced);
    void rebuildShape(ColliderRecord& rec, bool posesAsSynced);
    void rebuildBodyShape(BodyRecord& rec);
    void rebuildStatic(ColliderRecord& rec);
    void teleportMoved();
    void moveStatic(ColliderRecord& rec);
    /// Bounciness and friction may change at any time; a step reads them after any edit.
    void refreshMaterials();
    void writeBack();
    void updateTriggerFlag(BodyRecord& rec);
    void addToWorld(BodyRecord& rec);
    void removeFromWorld(BodyRecord& rec);
    void restartPairingWhenEmpty();
    void detachCollider(ColliderRecord& rec);
    void wakeStatic(btCollisionObject& o);
    void sleepStatics();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    /// Those that were not static at the last full pass (the colliders of bodies).
    std::vector<ColliderRecord*> unwatchedColliders_;
    std::vector<btCollisionObject*> wokenStatics_;  ///< statics awake for the coming step
    std::uint32_t nextSerial_ = 1;
    bool topologyDirty_ = false;
    /// Transform::editCount() when the last sync ended.
    std::uint64_t syncedEdits_ = ~std::uint64_t(0);
    /// Transform::watchedEditCount() then: the statics' chains are marked watched.
    std::uint64_t syncedWatchedEdits_ = ~std::uint64_t(0);
    bool materialsDirty_ = true;
    bool shapesDirty_ = false;  ///< a collider's or body's shape must be built again
    Vec3 gravity_{0, 0, 9.81f};
    bool queriesHitTriggers_ = true;
    ContactTracker contacts_;
    std::vector<ColliderRecord*> colliderChainsHeld_;  ///< writeBack's scratch list
};

}  // namespace ts
