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

  protected:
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
};

}  // namespace ts
