#pragma once
// The engine's Bullet world. Fast bodies are stopped where their sweep first meets something,
// keeping their velocity, and the contact is solved in the next step: Bullet's speculative
// contacts would instead brake the body to the gap in front of it before the bounce, losing
// speed that a cushion must keep. The physics benchmarks step their bare-Bullet anchors in it too.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace ts {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        noteAdded(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        noteAdded(body);
    }
    void removeRigidBody(btRigidBody* body) override {
        std::erase(rigidBodies_, body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }
    /// The objects other than rigid bodies that can be awake in a step (the engine's woken
    /// statics; every other one sleeps): with it, a step's bounds are refreshed without a
    /// walk over every object of the world.
    void setAwakeStatics(const std::vector<btCollisionObject*>* statics) {
        awakeStatics_ = statics;
    }

  protected:
    // As Bullet's: the bounds of the awake objects, in the world's order of objects (the
    // broadphase's trees, and so the order of pairs, follow the order of the updates).
    void updateAabbs() override {
        if (!awakeStatics_ || getForceUpdateAllAabbs()) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        awake_.clear();
        for (btRigidBody* body : rigidBodies_)
            if (body->isActive()) awake_.push_back(body);
        for (btCollisionObject* o : *awakeStatics_)
            if (o->isActive()) awake_.push_back(o);
        std::sort(awake_.begin(), awake_.end(),
                  [](const btCollisionObject* a, const btCollisionObject* b) {
                      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
                  });
        for (btCollisionObject* o : awake_) updateSingleAabb(o);
    }

    // As Bullet's, over the rigid bodies alone rather than every object of the world (Bullet
    // cannot keep a list of its kinematic bodies, as a body may turn kinematic once added; the
    // test is made here at the time of the step, as there). Each body's save stands alone.
    void saveKinematicState(btScalar timeStep) override {
        for (btRigidBody* body : rigidBodies_)
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
    }

    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

    // As Bullet's, less the sleeping bodies: their velocities are zero, and a body that wakes
    // is predicted afresh in the step it moves in.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

  private:
    // Bullet adds a body without a shape to nothing.
    void noteAdded(btRigidBody* body) {
        if (body->getCollisionShape() && body->getBroadphaseHandle() &&
            std::find(rigidBodies_.begin(), rigidBodies_.end(), body) == rigidBodies_.end())
            rigidBodies_.push_back(body);
    }
    std::vector<btRigidBody*> rigidBodies_;
    const std::vector<btCollisionObject*>* awakeStatics_ = nullptr;
    std::vector<btCollisionObject*> awake_;
};

}  // namespace ts
