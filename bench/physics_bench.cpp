// One physics step of a board in play, through the engine's PhysicsSystem (sync in, step,
// events, write back) and as the bare Bullet step of the same bodies and shapes; the goal is at
// most 1.15 times the bare step.
//
// - PhysicsSystemStep / BareBulletStep: 20 marbles bouncing elastically without friction or
//   drag on a grid-cut board, racked again every 40 steps (outside the timing).
// - BreakStep: the shipped "VsComputer" board right after a full-power break at the rack,
//   behaviours switched off so that only physics runs; the bare world is a copy of the engine's
//   Bullet world at that moment (same shapes, bodies, settings and state). Both go back to that
//   moment every `window` steps (outside the timing): 50 is the first second of the break, the
//   busiest, 200 most of a break.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "assets/scenes/vs_computer_scene.h"
#include "engine/core/engine.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_builder.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "match/game_manager.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace ts {
namespace {

// Both synthetic benchmarks use this count, and marbleStart lays it out as four rows of five.
constexpr int kMarbles = 20;
constexpr float kMarbleRadius = 0.055f;
// The marble centres move in this plane, z = -0.789. The board mesh is placed one radius further
// along +z, at -0.734, which is the side gravity pulls towards.
constexpr float kBoardZ = -0.844f + kMarbleRadius;  // the surface the marbles rest on
constexpr float kHoleRadius = 0.09f;
constexpr float kHoleAt = 0.93f;  // hole centres at (±kHoleAt, ±kHoleAt)
constexpr float kStep = 0.02f;
// The rack is set up again every this many steps (untimed), so every step is one of a shot.
constexpr int kRackEvery = 40;

// The centre and full edge lengths of a box. Bullet wants half extents, so the bare world halves
// `size`.
struct Box {
    Vec3 at, size;
};
// Each inner face lies 1.05 - 0.05 = 1.0 from the middle, flush with the edge of the board mesh.
// The length of 2.3 makes the cushions overlap at the corners, so no gap is left there.
const Box kCushions[] = {{{0, 1.05f, kBoardZ}, {2.3f, 0.1f, 0.2f}},
                         {{0, -1.05f, kBoardZ}, {2.3f, 0.1f, 0.2f}},
                         {{1.05f, 0, kBoardZ}, {0.1f, 2.3f, 0.2f}},
                         {{-1.05f, 0, kBoardZ}, {0.1f, 2.3f, 0.2f}}};

// The low bit of `i` picks the side in x and the next bit the side in y: 0 is (-,-), 1 is (+,-), 2
// is (-,+), 3 is (+,+). Valid for 0 to 3.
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
    // A square goes if its middle is nearer than kHoleRadius to a hole centre. At the hole (0.93,
    // 0.93), the middle (0.95, 0.95) is 0.028 away and (0.85, 0.95) is 0.082, so both go; (0.85,
    // 0.85) is 0.113 away and stays. That makes three squares a hole, leaving 388 squares or 776
    // triangles.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            Vec3 mid{lo + cell * (float(i) + 0.5f), lo + cell * (float(j) + 0.5f), 0};
            bool overHole = false;
            for (int h = 0; h < 4; ++h) {
                Vec3 c = holeCentre(h);
                overHole = overHole || Vec3::distance(mid, {c.x, c.y, 0}) < kHoleRadius;
            }
            if (overHole) continue;
            // A row holds n + 1 = 21 vertices, so `c` is the vertex one row above `a`. The first
            // square has a, b, c, d = 0, 1, 21, 22 and gives the triangles 0-1-22 and 0-22-21,
            // both wound the same way.
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
}

// Column i % 5, row i / 5: marble 7 starts at (0, -0.3). The spacing of 0.3 is well over the
// diameter of 0.11, so no two marbles start in contact.
Vec3 marbleStart(int i) {
    return {-0.6f + 0.3f * float(i % 5), -0.6f + 0.3f * float(i / 5), kBoardZ};
}
// Every marble starts at speed 2 in a direction fixed by its index, so each rack and both worlds
// get the same shot. At that speed a marble covers 0.04 in one step.
Vec3 marbleVelocity(int i) {
    float angle = 0.7f + 1.3f * float(i);
    return {2.0f * std::cos(angle), 2.0f * std::sin(angle), 0};
}

// Builds the board from engine components and times PhysicsSystem::fixedStep directly, without the
// rest of an engine frame. Sizes, positions and starting velocities come from the same helpers as
// in BM_BareBulletStep, so a change to the setup here has to be made there too.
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
    // Each hole gets two triggers, a sphere of radius 0.054 and a box 0.15 further along +z, and
    // one solid marker sphere. The factor 1.04 moves the marker slightly outwards, to 0.967 in x
    // and y, and scales its z as well.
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
    // One step before the timed loop, so that whatever only the first step has to do stays out of
    // the measurement.
    physics.fixedStep(kStep);
    int awake = 0, sampled = 0, step = 0;
    for (auto _ : state) {
        // The test sees `step` before the increment, so the very first iteration racks the marbles
        // too and the warm-up step above leaves no trace in their positions.
        if (step++ % kRackEvery == 0) {
            state.PauseTiming();
            for (int i = 0; i < kMarbles; ++i) {
                marbles[std::size_t(i)]->transform().setPosition(marbleStart(i));
                marbles[std::size_t(i)]->setVelocity(marbleVelocity(i));
            }
            state.ResumeTiming();
        }
        physics.fixedStep(kStep);
        // `step` has already been incremented, so this is true on the 39th step of each rack, just
        // before the next one. A run shorter than 39 steps takes no sample, and the counter below
        // then reports 0 instead of dividing by zero.
        if (step % kRackEvery == kRackEvery - 1) {
            awake += int(Physics::activeBodies().size());
            ++sampled;
        }
    }
    state.counters["awake"] = sampled ? double(awake) / sampled : 0;
    // `physics` is declared after `engine` and so is destroyed first; the objects are cleared
    // while both still exist.
    engine.clearWorld();
}
BENCHMARK(BM_PhysicsSystemStep)->Unit(benchmark::kMicrosecond);

// The same world straight on Bullet, set up as PhysicsSystem sets it up (edge smoothing on
// the board included).
class SweptWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    // Bullet's own version also sweeps fast bodies and adds speculative contacts ahead of them.
    // Only the release is kept, so fast marbles rely on the motion clamping that Bullet does when
    // it moves the bodies.
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, 0, 9.81f});
    // With the threshold at 0, any overlap is pushed apart by the separate split impulse. The
    // correction then does not feed into the marbles' velocities, which would add energy to an
    // elastic board.
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Bullet gives no bounce to contacts that close more slowly than this, so a low value keeps
    // slow and glancing hits elastic.
    world.getSolverInfo().m_restitutionVelocityThreshold = 0.01f;
    world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Takes ownership of `shape` and keeps it in `shapes`, because a Bullet world owns neither its
    // objects nor their shapes. The mask leaves out the static group, so static pieces are not
    // paired with one another.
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
        // Bullet boxes take half extents, hence the 0.5. The margin lies inside the box, so
        // changing it leaves the outer size as it is.
        auto* box = new btBoxShape(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
        box->setMargin(0.002f);
        addStatic(box, b.at, false);
    }
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    boardMesh(vertices, triangles);
    std::vector<btScalar> flat;
    for (Vec3 v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    // The array only points into `triangles` and `flat`. Both must stay alive and must not grow
    // for as long as the board shape is in use.
    btTriangleIndexVertexArray mesh(int(triangles.size() / 3), triangles.data(), 3 * sizeof(int),
                                    int(vertices.size()), flat.data(), 3 * sizeof(btScalar));
    auto* boardShape = new btBvhTriangleMeshShape(&mesh, true);
    boardShape->setMargin(0.001f);
    // The shape keeps a pointer to this map, which records how neighbouring triangles meet, so the
    // map has to last through all the stepping.
    btTriangleInfoMap edges;
    btGenerateInternalEdgeInfo(boardShape, &edges);
    // This is one global hook for all of Bullet. It is called only for contacts with an object
    // that carries CF_CUSTOM_MATERIAL_CALLBACK, which is why the board gets that flag next.
    gContactAddedCallback = &smoothMeshContact;
    addStatic(boardShape, {0, 0, kBoardZ + kMarbleRadius}, false);
    // `objects.back()` is the board only because it was the last thing added; nothing may be added
    // in between.
    objects.back()->setCollisionFlags(objects.back()->getCollisionFlags() |
                                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (int h = 0; h < 4; ++h) {
        addStatic(new btSphereShape(kHoleRadius * 0.6f), holeCentre(h), true);
        // These are the half extents of the engine version's 0.2 x 0.2 x 0.1 pocket.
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
        // Mass 1 and no motion state: poses are set and read on the body itself, and Bullet has
        // nothing to write back after a step.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &marbleShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setRestitution(1);
        body->setFriction(0);
        body->setDamping(0, 0);
        // Blocks movement along z, as FreezePositionZ does in the engine version. Gravity
        // therefore cannot shift the marbles out of their plane.
        body->setLinearFactor(btVector3(1, 1, 0));
        // The angular limit is the linear one divided by the radius, about 1.82 rad/s, the spin at
        // which the marble's surface moves at 0.1.
        body->setSleepingThresholds(0.1f, 0.1f / kMarbleRadius);
        // Swept movement starts once a marble covers more than 0.0275 in a step, that is above a
        // speed of 1.375. At the starting speed of 2 it covers 0.04, so it is swept. The swept
        // sphere is a little smaller than the marble.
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
                // Bullet's bounds for a moving body cover the interpolation pose as well. Left at
                // the old place, it would stretch the box refreshed below from there to the rack.
                b.setInterpolationWorldTransform(b.getWorldTransform());
                b.setLinearVelocity(btVector3(v.x, v.y, v.z));
                b.setAngularVelocity(btVector3(0, 0, 0));
                // Forced, so a marble that fell asleep moves again and its sleep timer starts from
                // zero.
                b.activate(true);
                world.updateSingleAabb(&b);
            }
            state.ResumeTiming();
        }
        // With 0 as the maximum of substeps, Bullet takes exactly one step of the given length and
        // neither splits nor interpolates it.
        world.stepSimulation(kStep, 0);
        if (step % kRackEvery == kRackEvery - 1) {
            for (auto& b : bodies) awake += b->isActive();
            ++sampled;
        }
    }
    state.counters["awake"] = sampled ? double(awake) / sampled : 0;
    // The bodies and objects are freed before the world, which still lists them, so they have to
    // be taken out first.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// ---- a break on the shipped board ----

// The same world straight on Bullet: a copy of every collision object of `from`, sharing its
// shapes, with the settings and state they have now.
class BareCopy {
  public:
    // `from` is only read, but its shapes are borrowed, so it must outlive the copy. The state is
    // taken from the Bullet bodies, so pending changes on the engine side must already be synced
    // in.
    explicit BareCopy(btDiscreteDynamicsWorld& from)
        : world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(from.getGravity());
        world_.getSolverInfo() = from.getSolverInfo();
        world_.getDispatchInfo().m_allowedCcdPenetration =
            from.getDispatchInfo().m_allowedCcdPenetration;
        const btCollisionObjectArray& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) copy(*objects[i]);
        snapshot();
    }
    ~BareCopy() {
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    void step() { world_.stepSimulation(kStep, 0); }
    /// Back to the state the copy was made in.
    void restore() {
        // `states_` and `bodies_` run in parallel: entry i of one belongs to entry i of the other.
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody& b = *bodies_[i];
            const State& s = states_[i];
            b.setWorldTransform(s.pose);
            b.setInterpolationWorldTransform(s.pose);
            b.setLinearVelocity(s.velocity);
            b.setAngularVelocity(s.spin);
            b.clearForces();
            // Forced because the plain setter refuses to leave some states, such as disabled
            // deactivation. The zeroed timer below keeps time spent at rest in the last window
            // from sending a body to sleep early.
            b.forceActivationState(s.activation);
            b.setDeactivationTime(0);
            world_.updateSingleAabb(&b);
        }
    }
    // Static and kinematic bodies are skipped, since they can count as active without moving.
    int awake() const {
        int n = 0;
        for (btRigidBody* b : bodies_) n += b->isActive() && !b->isStaticOrKinematicObject();
        return n;
    }

  private:
    struct State {
        btTransform pose;
        btVector3 velocity, spin;
        int activation;
    };
    // Adds a twin of `o` to this world with the same collision group and mask. These are read from
    // the broadphase handle, so `o` must currently be in a world.
    void copy(const btCollisionObject& o) {
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        std::unique_ptr<btCollisionObject> made;
        if (const btRigidBody* rb = btRigidBody::upcast(&o)) {
            const btScalar inverse = rb->getInvMass();
            // Bullet stores the inverse mass: 0.5 turns back into a mass of 2, and 0, which marks
            // an immovable body, into the mass 0 that the constructor expects for one.
            btRigidBody::btRigidBodyConstructionInfo info(
                inverse > 0 ? 1 / inverse : 0, nullptr,
                const_cast<btCollisionShape*>(rb->getCollisionShape()), rb->getLocalInertia());
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(rb->getWorldTransform());
            body->setInterpolationWorldTransform(rb->getWorldTransform());
            body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
            body->setLinearFactor(rb->getLinearFactor());
            body->setAngularFactor(rb->getAngularFactor());
            body->setSleepingThresholds(rb->getLinearSleepingThreshold(),
                                        rb->getAngularSleepingThreshold());
            body->setCcdMotionThreshold(rb->getCcdMotionThreshold());
            body->setCcdSweptSphereRadius(rb->getCcdSweptSphereRadius());
            body->setFlags(rb->getFlags());
            body->setLinearVelocity(rb->getLinearVelocity());
            body->setAngularVelocity(rb->getAngularVelocity());
            body->forceActivationState(rb->getActivationState());
            // Set before the body is added, because the world looks at these flags to decide
            // whether to treat it as static.
            body->setCollisionFlags(rb->getCollisionFlags());
            body->setRestitution(rb->getRestitution());
            body->setFriction(rb->getFriction());
            world_.addRigidBody(body.get(), proxy->m_collisionFilterGroup,
                                proxy->m_collisionFilterMask);
            body->setGravity(rb->getGravity());  // after adding: the world sets its own
            bodies_.push_back(body.get());
            made = std::move(body);
        } else {
            made = std::make_unique<btCollisionObject>();
            made->setCollisionShape(const_cast<btCollisionShape*>(o.getCollisionShape()));
            made->setWorldTransform(o.getWorldTransform());
            made->setCollisionFlags(o.getCollisionFlags());
            made->setRestitution(o.getRestitution());
            made->setFriction(o.getFriction());
            world_.addCollisionObject(made.get(), proxy->m_collisionFilterGroup,
                                      proxy->m_collisionFilterMask);
        }
        objects_.push_back(std::move(made));
    }
    void snapshot() {
        for (btRigidBody* b : bodies_)
            states_.push_back({b->getWorldTransform(), b->getLinearVelocity(),
                               b->getAngularVelocity(), b->getActivationState()});
    }

    // The world's constructor takes pointers to the four members before it, so they must stay
    // declared ahead of it. `objects_` comes after it and is destroyed first, which is why the
    // destructor empties the world by hand.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    SweptWorld world_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    // Not owned: these point at the rigid bodies among `objects_`, static ones included.
    std::vector<btRigidBody*> bodies_;
    std::vector<State> states_;
};

// The real match, headless, broken at full power from the middle of player 1's base line; then
// every behaviour is switched off, so only physics moves the board.
class BrokenRack {
  public:
    // The order matters: settings and systems first, then the scene, then some frames for it to
    // start up, then the shot. It expects the scene to provide the manager, its first striker and
    // that striker's second child.
    BrokenRack() {
        Log::setEcho(false);
        installStore(nullptr);
        Prefs::setString("SFX", "OFF");
        Prefs::setString("vibrate", "OFF");
        input_.setScreenSize({float(Screen::width()), float(Screen::height())});
        ui_.setScreenSize({float(Screen::width()), float(Screen::height())});
        engine_.addSystem(physics_);
        engine_.addSystem(input_);
        engine_.addSystem(ui_);
        registerVsComputerScene(2);
        SceneManager::loadScene("VsComputer");
        engine_.step();
        engine_.runSeconds(0.3);
        GameObject& striker = *gameManager::instance->striker1->child(1);
        const Vec3 from = striker.transform().position();
        // Straight at the rack, pulled to the bottom of the screen: the strongest shot.
        const Vec3 bottom = Camera::main()->screenToWorld({0, float(Screen::height()) - 4}, 10);
        // Keeping x the same makes the drag purely vertical, so the shot goes straight.
        pointer(from, {from.x, bottom.y, from.z});
        // Only after the drag has played out, because the behaviours are what turn the pointer
        // events into a shot.
        for (Behaviour* b : GameObject::findObjectsOfType<Behaviour>(true)) b->setEnabled(false);
        // Taken before any measured step, so this is the moment that restore() returns to.
        for (Rigidbody* rb : Physics::allBodies())
            saved_.push_back({rb, rb->transform().position(), rb->transform().rotation(),
                              rb->velocity(), rb->angularVelocity()});
        // Brings the Bullet world up to date with the components, since BareCopy reads its state
        // from there.
        physics_.syncIn();
    }
    // Objects go first, while the systems are still registered. The systems then leave in the
    // reverse of the order they were added, before the members themselves are destroyed.
    ~BrokenRack() {
        engine_.clearWorld();
        for (EngineSystem* s : std::initializer_list<EngineSystem*>{&ui_, &input_, &physics_})
            engine_.removeSystem(*s);
        installStore(nullptr);
    }
    PhysicsSystem& physics() { return physics_; }
    /// Back to the moment after the release.
    void restore() {
        // Works on the engine's components rather than on Bullet bodies, so the next fixedStep
        // carries the values over. Bodies may have come to rest during the window, hence the
        // wake-up.
        for (const Saved& s : saved_) {
            s.body->transform().setPosition(s.position);
            s.body->transform().setRotation(s.rotation);
            s.body->setVelocity(s.velocity);
            s.body->setAngularVelocity(s.spin);
            s.body->wakeUp();
        }
    }

  private:
    struct Saved {
        Rigidbody* body;
        Vec3 position;
        Quat rotation;
        Vec3 velocity, spin;
    };
    // Drags from one world point to another. Each pointer event gets a frame of its own, so the
    // game sees press, drag and release separately instead of all at once.
    void pointer(Vec3 down, Vec3 up) {
        auto screen = [](Vec3 w) {
            Vec3 s = Camera::main()->worldToScreen(w);
            return Vec2{s.x, s.y};
        };
        inject_.pointerDown(screen(down));
        engine_.step();
        inject_.pointerMove(screen(up));
        engine_.step();
        engine_.step();
        inject_.pointerUp(screen(up));
        engine_.step();
    }
    // Declaration order counts here: `ui_` and `inject_` are built from `input_`, and `engine_` is
    // destroyed last.
    Engine engine_;
    PhysicsSystem physics_;
    InputSystem input_;
    UiSystem ui_{&input_};
    InputInjector inject_{input_};
    std::vector<Saved> saved_;
};

void BM_BreakStep(benchmark::State& state) {
    const bool bare = state.range(0) == 1;
    const int window = int(state.range(1));
    // Needed in the bare case too, as the source of the copy and the owner of its shapes. `copy`
    // is declared later and so is destroyed first.
    BrokenRack rack;
    std::unique_ptr<BareCopy> copy;
    if (bare) copy = std::make_unique<BareCopy>(rack.physics().world());
    int step = 0, awake = 0, sampled = 0;
    for (auto _ : state) {
        // The first iteration is skipped because both worlds already stand at the release. With a
        // window of 50, the state is put back before steps 51, 101 and so on.
        if (step++ % window == 0 && step > 1) {
            state.PauseTiming();
            if (bare) {
                copy->restore();
            } else {
                rack.restore();
            }
            state.ResumeTiming();
        }
        if (bare) {
            copy->step();
        } else {
            rack.physics().fixedStep(kStep);
        }
        // One sample halfway through each window: at step 25 of 50, or step 100 of 200.
        if (step % window == window / 2) {
            awake += bare ? copy->awake() : int(Physics::activeBodies().size());
            ++sampled;
        }
    }
    state.SetLabel(bare ? "bare Bullet" : "engine");
    state.counters["awake_mid_window"] = sampled ? double(awake) / sampled : 0;
}
// Registers four runs, engine and bare Bullet with each window, so the two can be compared at
// equal window length.
BENCHMARK(BM_BreakStep)
    ->ArgNames({"bare", "window"})
    ->ArgsProduct({{0, 1}, {50, 200}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
