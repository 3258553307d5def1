// One physics step of a board in play: 20 moving marbles among the cushions, a board surface
// with four holes, and a hole volume, a pocket volume and a marker at every hole. Measured
// through the engine's PhysicsSystem (sync in, step, write back, events) and as the bare Bullet
// step of the same bodies and shapes; the goal is at most 1.3 times the bare step.
//
// The marbles bounce elastically without friction or drag, and the rack is set up again every
// 40 steps (outside the timing), so every iteration measures a step of a shot in progress.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_builder.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace ts {
namespace {

constexpr int kMarbles = 20;
constexpr float kMarbleRadius = 0.055f;
constexpr float kBoardZ = -0.844f + kMarbleRadius;  // the surface the marbles rest on
constexpr float kHoleRadius = 0.09f;
constexpr float kHoleAt = 0.93f;  // hole centres at (±kHoleAt, ±kHoleAt)
constexpr float kStep = 0.02f;
// The rack is set up again every this many steps (untimed), so every step is one of a shot.
constexpr int kRackEvery = 40;

struct Box {
    Vec3 at, size;
};
const Box kCushions[] = {{{0, 1.05f, kBoardZ}, {2.3f, 0.1f, 0.2f}},
                         {{0, -1.05f, kBoardZ}, {2.3f, 0.1f, 0.2f}},
                         {{1.05f, 0, kBoardZ}, {0.1f, 2.3f, 0.2f}},
                         {{-1.05f, 0, kBoardZ}, {0.1f, 2.3f, 0.2f}}};

Vec3 holeCentre(int i) {
    return {i % 2 ? kHoleAt : -kHoleAt, i / 2 ? kHoleAt : -kHoleAt, kBoardZ};
}

// The board surface: a grid of 0.1 squares in z = kBoardZ with the squares over the holes left out.
void boardMesh(std::vector<Vec3>& vertices, std::vector<int>& triangles) {
    constexpr int n = 20;
    constexpr float lo = -1.0f, cell = 2.0f / n;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            vertices.push_back({lo + cell * float(i), lo + cell * float(j), 0});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            Vec3 mid{lo + cell * (float(i) + 0.5f), lo + cell * (float(j) + 0.5f), 0};
            bool overHole = false;
            for (int h = 0; h < 4; ++h) {
                Vec3 c = holeCentre(h);
                overHole = overHole || Vec3::distance(mid, {c.x, c.y, 0}) < kHoleRadius;
            }
            if (overHole) continue;
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
}

Vec3 marbleStart(int i) {
    return {-0.6f + 0.3f * float(i % 5), -0.6f + 0.3f * float(i / 5), kBoardZ};
}
Vec3 marbleVelocity(int i) {
    float angle = 0.7f + 1.3f * float(i);
    return {2.0f * std::cos(angle), 2.0f * std::sin(angle), 0};
}

void BM_PhysicsSystemStep(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    PhysicsSystem physics;
    engine.addSystem(physics);
    for (const Box& b : kCushions) {
        GameObject& o = GameObject::create("cushion");
        o.transform().setPosition(b.at);
        o.addComponent<BoxCollider>(b.size).material() = {1, 0};
    }
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    boardMesh(vertices, triangles);
    GameObject& board = GameObject::create("board");
    board.transform().setPosition({0, 0, kBoardZ + kMarbleRadius});
    board.addComponent<MeshCollider>(vertices, triangles).material() = {1, 0};
    for (int h = 0; h < 4; ++h) {
        GameObject& hole = GameObject::create("hole");
        hole.transform().setPosition(holeCentre(h));
        hole.addComponent<SphereCollider>(kHoleRadius * 0.6f).setIsTrigger(true);
        GameObject& pocket = GameObject::create("pocket");
        pocket.transform().setPosition(holeCentre(h) + Vec3{0, 0, 0.15f});
        pocket.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.1f}).setIsTrigger(true);
        GameObject& marker = GameObject::create("marker");
        marker.transform().setPosition(holeCentre(h) * 1.04f);
        marker.addComponent<SphereCollider>(0.03f);
    }
    std::vector<Rigidbody*> marbles;
    for (int i = 0; i < kMarbles; ++i) {
        GameObject& o = GameObject::create("marble");
        o.transform().setPosition(marbleStart(i));
        o.addComponent<SphereCollider>(kMarbleRadius).material() = {1, 0};
        auto& rb = o.addComponent<Rigidbody>();
        rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
        rb.setAngularDrag(0);
        rb.setVelocity(marbleVelocity(i));
        marbles.push_back(&rb);
    }
    engine.step(0);  // the objects join the world
    physics.fixedStep(kStep);
    int awake = 0, sampled = 0, step = 0;
    for (auto _ : state) {
        if (step++ % kRackEvery == 0) {
            state.PauseTiming();
            for (int i = 0; i < kMarbles; ++i) {
                marbles[std::size_t(i)]->transform().setPosition(marbleStart(i));
                marbles[std::size_t(i)]->setVelocity(marbleVelocity(i));
            }
            state.ResumeTiming();
        }
        physics.fixedStep(kStep);
        if (step % kRackEvery == kRackEvery - 1) {
            awake += int(Physics::activeBodies().size());
            ++sampled;
        }
    }
    state.counters["awake"] = sampled ? double(awake) / sampled : 0;
    engine.clearWorld();
}
BENCHMARK(BM_PhysicsSystemStep)->Unit(benchmark::kMicrosecond);

// The same world straight on Bullet, set up as PhysicsSystem sets it up (edge smoothing on
// the board included).
class SweptWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, 0, 9.81f});
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    world.getSolverInfo().m_restitutionVelocityThreshold = 0.01f;
    world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto addStatic = [&](btCollisionShape* shape, Vec3 at, bool trigger) {
        shapes.emplace_back(shape);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setRestitution(1);
        o->setFriction(0);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    };
    for (const Box& b : kCushions) {
        auto* box = new btBoxShape(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
        box->setMargin(0.002f);
        addStatic(box, b.at, false);
    }
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    boardMesh(vertices, triangles);
    std::vector<btScalar> flat;
    for (Vec3 v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    btTriangleIndexVertexArray mesh(int(triangles.size() / 3), triangles.data(), 3 * sizeof(int),
                                    int(vertices.size()), flat.data(), 3 * sizeof(btScalar));
    auto* boardShape = new btBvhTriangleMeshShape(&mesh, true);
    boardShape->setMargin(0.001f);
    btTriangleInfoMap edges;
    btGenerateInternalEdgeInfo(boardShape, &edges);
    gContactAddedCallback = &smoothMeshContact;
    addStatic(boardShape, {0, 0, kBoardZ + kMarbleRadius}, false);
    objects.back()->setCollisionFlags(objects.back()->getCollisionFlags() |
                                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (int h = 0; h < 4; ++h) {
        addStatic(new btSphereShape(kHoleRadius * 0.6f), holeCentre(h), true);
        auto* pocket = new btBoxShape(btVector3(0.1f, 0.1f, 0.05f));
        pocket->setMargin(0.002f);
        addStatic(pocket, holeCentre(h) + Vec3{0, 0, 0.15f}, true);
        addStatic(new btSphereShape(0.03f), holeCentre(h) * 1.04f, false);
    }

    btSphereShape marbleShape(kMarbleRadius);
    btVector3 inertia;
    marbleShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kMarbles; ++i) {
        Vec3 at = marbleStart(i), v = marbleVelocity(i);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &marbleShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setRestitution(1);
        body->setFriction(0);
        body->setDamping(0, 0);
        body->setLinearFactor(btVector3(1, 1, 0));
        body->setSleepingThresholds(0.1f, 0.1f / kMarbleRadius);
        body->setCcdMotionThreshold(kMarbleRadius * 0.5f);
        body->setCcdSweptSphereRadius(kMarbleRadius * 0.9f);
        body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    int awake = 0, sampled = 0, step = 0;
    for (auto _ : state) {
        if (step++ % kRackEvery == 0) {
            state.PauseTiming();
            for (int i = 0; i < kMarbles; ++i) {
                Vec3 at = marbleStart(i), v = marbleVelocity(i);
                btRigidBody& b = *bodies[std::size_t(i)];
                b.setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
                b.setInterpolationWorldTransform(b.getWorldTransform());
                b.setLinearVelocity(btVector3(v.x, v.y, v.z));
                b.setAngularVelocity(btVector3(0, 0, 0));
                b.activate(true);
                world.updateSingleAabb(&b);
            }
            state.ResumeTiming();
        }
        world.stepSimulation(kStep, 0);
        if (step % kRackEvery == kRackEvery - 1) {
            for (auto& b : bodies) awake += b->isActive();
            ++sampled;
        }
    }
    state.counters["awake"] = sampled ? double(awake) / sampled : 0;
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
