// The physics world built again from the poses and speeds the bodies hold now: everything taken
// out of Bullet and put back in registration order, with no pair, contact, cache or sleep count
// kept from before. Two machines whose bodies hold the same numbers step alike after it.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/physics_records.h"
#include "engine/physics/physics_system.h"

namespace ts {

void PhysicsSystem::rebuildWorld() {
    // Every body's Bullet pose taken again from its transform: the pose a body reached in a
    // step and the one read back from its transform differ in their last bits.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto& rec : bodies_) {
        rec->writtenChain.clear();
        rec->writtenPosition = {nan, nan, nan};
    }
    syncIn();

    struct Entry {
        std::uint32_t serial;
        BodyRecord* body;
        btCollisionObject* object;  ///< a static collider's
        int group, mask;
    };
    std::vector<Entry> entries;
    for (auto& rec : bodies_)
        if (rec->inWorld) entries.push_back({rec->serial, rec.get(), nullptr, 0, 0});
    for (auto& rec : colliders_)
        if (rec->object && rec->object->getBroadphaseHandle()) {
            const btBroadphaseProxy* proxy = rec->object->getBroadphaseHandle();
            entries.push_back({rec->serial, nullptr, rec->object.get(),
                               proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
        }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.serial < b.serial; });

    contacts_.clear();
    for (const Entry& e : entries) {
        if (e.body) {
            world_->removeRigidBody(e.body->body.get());
            e.body->inWorld = false;
        } else {
            world_->removeCollisionObject(e.object);
        }
    }
    broadphase_->resetPool(dispatcher_.get());
    solver_->reset();

    for (const Entry& e : entries) {
        if (!e.body) {
            world_->addCollisionObject(e.object, e.group, e.mask);
            continue;
        }
        btRigidBody& body = *e.body->body;
        body.clearForces();
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.setInterpolationLinearVelocity(body.getLinearVelocity());
        body.setInterpolationAngularVelocity(body.getAngularVelocity());
        body.setDeactivationTime(0);
        if (body.getActivationState() != DISABLE_DEACTIVATION &&
            body.getActivationState() != DISABLE_SIMULATION)
            body.forceActivationState(ACTIVE_TAG);
        addToWorld(*e.body);
    }
}

}  // namespace ts
