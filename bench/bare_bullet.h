#pragma once
// The anchors of the physics benchmarks: a copy of the engine's Bullet world stepped straight on
// Bullet, with nothing of the engine around the step. The copy shares the engine's shapes and has
// its bodies, settings, state and collision algorithms, so the two differ only by what the
// engine does around Bullet. With `Statics::boxes` the board's meshes stand in as boxes, the
// cheapest statics Bullet has: the floor under what the same bodies could cost.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace ts::bench {

enum class Statics {
    asBuilt,  ///< the engine's own static shapes
    boxes,    ///< flat meshes as slabs cut around the holes, a hole's wall as four walls
};

/// A round hole in the board, in world units.
struct Hole {
    float x, y, radius;
};

class BareCopy {
  public:
    /// Copies every collision object of `from`; `holes` tells a boxed copy where to cut its slabs.
    BareCopy(const btDiscreteDynamicsWorld& from, Statics statics, std::vector<Hole> holes = {});
    ~BareCopy();
    BareCopy(const BareCopy&) = delete;
    BareCopy& operator=(const BareCopy&) = delete;

    void step(float dt) { world_->stepSimulation(dt, 0); }
    /// Back to the state the copy was made in.
    void restore();
    /// Moving bodies awake now.
    int awake() const;
    /// Statics in the copy (a boxed copy has more of them than the engine's world).
    int statics() const { return int(objects_.size() - bodies_.size()); }

  private:
    struct State {
        btTransform pose;
        btVector3 velocity, spin;
        int activation;
    };
    void copyBody(const btRigidBody& rb);
    void copyStatic(const btCollisionObject& o);
    void addStatic(const btCollisionObject& like, btCollisionShape* shape, const btTransform& at);
    void addBoxesFor(const btCollisionObject& mesh);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_, boxSphere_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Statics statics_;
    std::vector<Hole> holes_;
    std::vector<std::unique_ptr<btCollisionShape>> ownShapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btRigidBody*> bodies_;
    std::vector<State> states_;
};

}  // namespace ts::bench
