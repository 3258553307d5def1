#pragma once
// The engine's Bullet world. Fast bodies are stopped where their sweep first meets something,
// keeping their velocity, and the contact is solved in the next step: Bullet's speculative
// contacts would instead brake the body to the gap in front of it before the bounce, losing
// speed that a cushion must keep. The physics benchmarks step their bare-Bullet anchors in it too.

#include <btBulletDynamicsCommon.h>

namespace ts {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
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
};

}  // namespace ts
