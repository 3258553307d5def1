// Bodies: locks, triggers switched at run time, bounciness, fast bodies, sleep, teleports.

#include <cmath>
#include <string>

#include "engine/physics/swept_dynamics_world.h"
#include "physics_fixture.h"
#include "platform/log.h"

namespace ts::test {
namespace {

using Bodies = PhysicsTest;

// One step is 0.02 s, so the 50 locked steps last 1 s and the marble slides about 0.5 along x,
// safely past the 0.4 asked for.
TEST_F(Bodies, LockingDepthAtRunTimeHoldsItUnderGravityAndUnlockingLetsTheBodyFall) {
    Rigidbody& rb = ball("marble", {0, 0, -0.8f}, 0.055f, {}, true);
    steps(5);
    float fallen = rb.transform().position().z;
    EXPECT_GT(fallen, -0.8f);  // gravity pulls along +z

    // The body is already falling when the lock goes on, so the lock has to hold an axis that is
    // in motion, not just one at rest.
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
    rb.setVelocity({0.5f, 0, 0});
    steps(50);
    // Compared exactly, not within a tolerance: a locked axis may not drift by even one bit over
    // the 50 steps.
    EXPECT_EQ(rb.transform().position().z, fallen);
    EXPECT_EQ(rb.velocity().z, 0);
    EXPECT_GT(rb.transform().position().x, 0.4f);  // the free axes still move

    // The fall restarts from zero depth speed. Passing 1.5 within 10 steps (0.2 s) takes an
    // acceleration above 7.5, so this also shows that gravity is back at full strength and not
    // merely leaking through.
    rb.setConstraints(RigidbodyConstraints::None);
    steps(10);
    EXPECT_GT(rb.transform().position().z, fallen + 0.01f);
    EXPECT_GT(rb.velocity().z, 1.5f);
}

// Velocity and spin are given before the freeze, and gravity is on, so the lock must both discard
// the motion the body already has and refuse what gravity adds. Every comparison is exact.
TEST_F(Bodies, FreezeAllStopsEveryAxis) {
    Rigidbody& rb = ball("marble", {0, 0, 0}, 0.055f, {1, 1, 1}, true);
    rb.setAngularVelocity({3, 0, 0});
    rb.setConstraints(RigidbodyConstraints::FreezeAll);
    steps(10);
    EXPECT_EQ(rb.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(rb.velocity(), (Vec3{}));
    EXPECT_EQ(rb.angularVelocity(), (Vec3{}));
}

// Each case first lets a ball through and then switches the same live collider to solid, so the
// change must reach a shape that is already in the world. At 2 units/s, 30 steps carry a free ball
// to x = 1.2, well past the wall at 0.5.
TEST_F(Bodies, TriggerTurnedSolidAtRunTimeBlocks) {
    struct Case {
        const char* name;
        bool wallIsTheTrigger;  // else the moving ball's own collider is the trigger
    };
    for (Case c : {Case{"static trigger", true}, Case{"body trigger", false}}) {
        SCOPED_TRACE(c.name);
        BoxCollider& wall = box("wall", {0.5f, 0, 0}, {0.05f, 1, 1});
        Rigidbody& first = ball("first", {0, 0, 0}, 0.05f, {2, 0, 0});
        Collider& switched = c.wallIsTheTrigger ? static_cast<Collider&>(wall)
                                                : *first.gameObject().getComponent<Collider>();
        switched.setIsTrigger(true);
        steps(30);
        EXPECT_GT(first.transform().position().x, 0.9f) << "a trigger lets the ball through";

        switched.setIsTrigger(false);
        // With the wall switched, a fresh ball is sent from the start, as the first is already
        // beyond the wall. Its y of 0.2 still lies within the wall's half height of 0.5. With the
        // ball's own collider switched, that same ball has to be used again.
        Rigidbody& second =
            c.wallIsTheTrigger ? ball("second", {0, 0.2f, 0}, 0.05f, {2, 0, 0}) : first;
        // The reused ball ended its first run behind the wall, so it is put back and given its
        // speed again before the second run.
        if (!c.wallIsTheTrigger) {
            first.transform().setPosition({0, 0, 0});
            first.setVelocity({2, 0, 0});
        }
        steps(30);
        // The wall is 0.05 thick, so its near face is at 0.475; the ball's centre must not get
        // even that far.
        EXPECT_LT(second.transform().position().x, 0.5f - 0.025f) << "now solid, it blocks";
        // Clearing the world also takes away the object that counts steps, so a new one is tied to
        // the same counter for the next case. References to this case's objects must not be used
        // after this.
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

// Speed after a head-on wall bounce over speed before, for a pair of bounciness values.
float bounceRatio(Engine& engine, Rigidbody& rb, BoxCollider& wall, float ballBounce,
                  float wallBounce) {
    // Bounciness is set on colliders that already exist, so the pair's value must be read from the
    // materials when the contact happens, not fixed at creation.
    rb.gameObject().getComponent<Collider>()->material().bounciness = ballBounce;
    wall.material().bounciness = wallBounce;
    float before = rb.velocity().length();
    // The ball must come in moving along +x: the loop waits for that speed to turn, and the cap of
    // 40 steps ends it if no bounce comes. A ball that missed the wall would give a ratio near 1,
    // so callers must check the direction themselves.
    for (int i = 0; i < 40 && rb.velocity().x > 0; ++i) engine.step(0.02);
    // One more step lets the bounce finish before the speed is read.
    engine.step(0.02);
    return rb.velocity().length() / before;
}

// The uneven pairs tell the average from other rules: for 1 and 0 the larger value would give 1
// and the product 0, while the average gives 0.5.
TEST_F(Bodies, PairBouncesWithTheAverageOfItsTwoBouncinesses) {
    struct Case {
        float ball, wall, expected;
    };
    for (Case c : {Case{0.8f, 0.8f, 0.8f}, Case{1, 0, 0.5f}, Case{0, 0.6f, 0.3f}, Case{1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.ball << " on " << c.wall);
        BoxCollider& wall = box("cushion", {1, 0, 0}, {0.1f, 2, 1});
        Rigidbody& rb = ball("marble", {0, 0, 0}, 0.055f, {5, 0, 0});
        rb.gameObject().getComponent<Collider>()->material().friction = 0;
        wall.material().friction = 0;
        EXPECT_NEAR(bounceRatio(engine, rb, wall, c.ball, c.wall), c.expected, 0.02f);
        // Needed beside the ratio: with both values at 1, a ball that went straight through the
        // wall would also keep all its speed.
        EXPECT_LT(rb.velocity().x, 0);
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

TEST_F(Bodies, CushionBounceWithBounciness1KeepsSpeedAtShotSpeeds) {
    // Frictionless, as the game's cushions are: friction would turn tangential speed into spin.
    for (float speed : {2.f, 10.f, 20.f}) {
        SCOPED_TRACE(speed);
        BoxCollider& wall = box("cushion", {1.1f, 0, 0}, {0.2f, 3, 1});
        wall.material() = {1, 0};
        // The 0.8 and 0.6 parts make a vector of length 1, so the total is exactly the case's
        // speed: 10 gives (8, 6). Only the x part should turn round at the wall; the y part runs
        // along it.
        Rigidbody& rb = ball("striker", {0, 0, 0}, 0.075f, {speed * 0.8f, speed * 0.6f, 0});
        rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
        rb.gameObject().getComponent<Collider>()->material() = {1, 0};
        for (int i = 0; i < 200 && rb.velocity().x > 0; ++i) stepOnce();
        stepOnce();
        EXPECT_NEAR(rb.velocity().length(), speed, speed * 0.02f);
        EXPECT_NEAR(rb.velocity().x, -speed * 0.8f, speed * 0.03f);
        // The cushion's face is at 1.1 - 0.1 = 1.0, so a ball of radius 0.075 touches it with its
        // centre at 0.925. The extra 0.01 is the overlap allowed.
        EXPECT_LT(rb.transform().position().x, 1.0f - 0.075f + 0.01f);
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

// At 100 units/s a step covers 2 units, more than the 1.9 from the striker's start to the
// cushion's face at y = 1.0. Even at 20 a step is 0.4, longer than the 0.26 stretch in which
// striker and marble overlap. Testing only the end points of steps could miss both.
TEST_F(Bodies, FastBodiesHitSmallMarblesAndNeverPassWalls) {
    // 20 units/s is a hard shot; 100 is the strongest impulse on a unit mass, beyond any shot.
    for (float speed : {20.f, 60.f, 100.f}) {
        SCOPED_TRACE(speed);
        Rigidbody& striker = ball("striker", {0, -0.9f, 0}, 0.075f, {0, speed, 0});
        Rigidbody& marble = ball("marble", {0, 0.3f, 0}, 0.055f);
        EventRecorder& marbleLog = record(marble.gameObject());
        box("cushion", {0, 1.05f, 0}, {3, 0.1f, 1});
        for (int i = 0; i < 20; ++i) {
            // Both bodies are checked after each step, so one that slips past the face for a
            // moment and comes back still fails.
            stepOnce();
            EXPECT_LT(striker.transform().position().y, 1.0f) << "step " << i;
            EXPECT_LT(marble.transform().position().y, 1.0f) << "step " << i;
        }
        // At least one, not exactly one: the marble also meets the cushion and may be struck
        // again. Stopping here on failure keeps the reads of the first entry below valid.
        ASSERT_GE(marbleLog.count("hit"), 1);
        EXPECT_EQ(marbleLog.first("hit")->other, "striker");
        // The reported speed has to be the one from before the collision was resolved; after it
        // the two bodies part much more slowly.
        EXPECT_GT(marbleLog.hits.at(0).relativeVelocity.length(), speed * 0.9f);
        EXPECT_GT(marble.transform().position().y, 0.6f);  // knocked on to the cushion
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

// The pusher is moved only through its transform, 0.02 a step, which amounts to 1 unit/s. The
// marble's final speed shows that this motion is passed on as a push, not just as a correction of
// overlap.
TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Rigidbody& pusher = ball("pusher", {0, 0, 0}, 0.075f, {}, true);
    pusher.setIsKinematic(true);
    Rigidbody& marble = ball("marble", {0.2f, 0, 0}, 0.055f);
    for (int i = 1; i <= 10; ++i) {
        pusher.transform().setPosition({0.02f * float(i), 0, 0});
        stepOnce();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.2f, 1e-6);  // no push-back
    EXPECT_EQ(pusher.transform().position().z, 0);             // no gravity
    // Touching spheres have centres 0.075 + 0.055 = 0.13 apart, so the marble should end at 0.33
    // or beyond; the bound of 0.325 leaves 0.005 of overlap.
    EXPECT_GT(marble.transform().position().x, 0.2f + 0.075f + 0.05f);
    EXPECT_GT(marble.velocity().x, 0.5f);
    // The kinematic body moved in every step, yet it does not count as active.
    EXPECT_TRUE(Physics::activeBodies() == std::vector<Rigidbody*>{&marble});
}

// No step is run: both modes must change the velocity at once. An impulse is divided by mass, so 2
// gives the heavy ball 2 / 4 = 0.5, while a velocity change ignores mass and adds a full 1 to make
// 1.5.
TEST_F(Bodies, ImpulseAndVelocityChangeModes) {
    Rigidbody& light = ball("light", {0, 0, 0}, 0.05f);
    Rigidbody& heavy = ball("heavy", {0, 1, 0}, 0.05f);
    heavy.setMass(4);
    light.addForce({2, 0, 0}, ForceMode::Impulse);
    heavy.addForce({2, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(light.velocity().x, 2, 1e-5);
    EXPECT_NEAR(heavy.velocity().x, 0.5f, 1e-5);
    heavy.addForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(heavy.velocity().x, 1.5f, 1e-5);
}

TEST_F(Bodies, SleepStopsTheBodyAndAnImpulseWakesIt) {
    // Gravity pulls along +z, so the floor lies at greater z. Its near face is at 0.1 - 0.05 =
    // 0.05, exactly where the ball of radius 0.05 touches it.
    box("floor", {0, 0, 0.1f}, {2, 2, 0.1f});
    Rigidbody& rb = ball("ball", {0, 0, 0}, 0.05f, {0.3f, 0, 0}, true);
    steps(2);
    rb.sleep();
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_EQ(rb.velocity(), (Vec3{}));
    Vec3 at = rb.transform().position();
    steps(10);
    EXPECT_TRUE(rb.isSleeping());
    // An exact match: a sleeping body is not moved at all, even with gravity on and a contact
    // beneath it.
    EXPECT_EQ(rb.transform().position(), at);
    EXPECT_TRUE(Physics::activeBodies().empty());
    // Sleeping takes the body off the active list but leaves it in the world.
    EXPECT_EQ(Physics::allBodies().size(), 1u);

    rb.addForce({0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb.isSleeping());
    steps(5);
    EXPECT_GT(rb.transform().position().x, at.x + 0.02f);
    EXPECT_EQ(Physics::activeBodies().size(), 1u);
}

TEST_F(Bodies, SlowBodyFallsAsleepByItselfBelowItsThreshold) {
    box("floor", {0, 0, 0.1f}, {2, 2, 0.1f});
    Rigidbody& rb = ball("ball", {0, 0, 0}, 0.05f, {}, true);
    rb.setSleepThreshold(0.01f);
    steps(100);
    EXPECT_TRUE(rb.isSleeping());
}

// The physics body must follow a move of its parent, though its own transform was never set. The
// last check guards the reverse path: writing the body's place back must not turn the parent's
// move into a local offset.
TEST_F(Bodies, BodyUnderAMovedParentIsTeleportedWithIt) {
    GameObject& holder = GameObject::create("holder");
    holder.transform().setPosition({0, -0.841f, -0.844f});
    GameObject& body = GameObject::create("striker", &holder);
    body.addComponent<SphereCollider>(0.075f);
    auto& rb = body.addComponent<Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
    steps(2);
    holder.transform().setPosition({0.4f, -0.841f, -0.844f});
    EXPECT_NEAR(rb.position().x, 0, 1e-6);  // Bullet catches up at the next step
    steps(1);
    EXPECT_NEAR(rb.position().x, 0.4f, 1e-6);
    EXPECT_NEAR(body.transform().position().x, 0.4f, 1e-6);
    EXPECT_NEAR(body.transform().localPosition().x, 0, 1e-6);
}

// Each copy must take over the template's settings and its velocity, which carries it 10 * 0.02 *
// 1 = 0.2 along x. The copies start 1 apart in y, so they do not touch.
TEST_F(Bodies, TemplateCopiesCarrySettingsAndSimulateOnTheirOwn) {
    auto tmpl = GameObject::createDetached("marble");
    tmpl->addComponent<SphereCollider>(0.055f).material().bounciness = 0.8f;
    auto& proto = tmpl->addComponent<Rigidbody>();
    proto.setMass(2);
    proto.setUseGravity(false);
    proto.setConstraints(RigidbodyConstraints::FreezePositionZ);
    proto.setVelocity({1, 0, 0});

    GameObject& a = GameObject::instantiate(*tmpl, {0, 0, 0}, Quat::identity());
    GameObject& b = GameObject::instantiate(*tmpl, {0, 1, 0}, Quat::identity());
    steps(10);
    for (GameObject* o : {&a, &b}) {
        auto* rb = o->getComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->mass(), 2);
        EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionZ);
        EXPECT_EQ(o->getComponent<SphereCollider>()->material().bounciness, 0.8f);
        EXPECT_NEAR(o->transform().position().x, 0.2f, 1e-3);
    }
    // The template is detached, so it neither moves, despite its velocity, nor counts among the
    // bodies.
    EXPECT_EQ(tmpl->transform().position(), (Vec3{}));
    EXPECT_EQ(Physics::allBodies().size(), 2u);
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalResults) {
    // Each run builds its own engine and physics system, so nothing can carry over from the first
    // to the second except state held outside them.
    auto run = [](std::vector<Vec3>& out) {
        Engine e;
        PhysicsSystem p;
        e.addSystem(p);
        for (int i = 0; i < 6; ++i) {
            GameObject& o = GameObject::create("m" + std::to_string(i));
            // Three columns by two rows: marble 4 sits at (0.12, 0.12). The spacing of 0.12
            // exceeds the diameter of 0.11, so the marbles start apart.
            o.transform().setPosition({0.12f * float(i % 3), 0.12f * float(i / 3), 0});
            o.addComponent<SphereCollider>(0.055f).material().bounciness = 0.8f;
            o.addComponent<Rigidbody>().setUseGravity(false);
        }
        GameObject& s = GameObject::create("s");
        s.transform().setPosition({0.05f, -0.8f, 0});
        s.addComponent<SphereCollider>(0.075f);
        s.addComponent<Rigidbody>().setVelocity({0.3f, 12, 0});
        GameObject& wall = GameObject::create("wall");
        wall.transform().setPosition({0, 1.05f, 0});
        wall.addComponent<BoxCollider>(Vec3{3, 0.1f, 1});
        for (int i = 0; i < 60; ++i) e.step(0.02);
        for (Rigidbody* rb : Physics::allBodies()) out.push_back(rb->transform().position());
        // The world is emptied while the physics system still exists; as locals go in reverse
        // order, it is destroyed before the engine.
        e.clearWorld();
    };
    std::vector<Vec3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), 7u);
    // Equality is exact, and it covers the order of the bodies as well as their positions.
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], (Vec3{0, 0, 0}));  // the rack was actually struck
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

// The world refreshes the bounds of only its awake bodies and woken statics, in the world's
// order, which the broadphase's trees and the order of pairs follow; Bullet walks every object.
// A break among walls, one of them moved halfway (so it wakes), plays the same to the bit
// either way.
TEST(PhysicsDeterminism, RefreshingOnlyTheAwakeBoundsChangesNothing) {
    auto run = [](bool everyObject) {
        Engine e;
        PhysicsSystem p;
        e.addSystem(p);
        // This must come before the first step so that the whole run uses one way of refreshing.
        // The cast is unchecked and relies on the system's world really being of this type.
        if (everyObject) static_cast<SweptDynamicsWorld&>(p.world()).setAwakeStatics(nullptr);
        for (int i = 0; i < 18; ++i) {
            GameObject& o = GameObject::create("m" + std::to_string(i));
            o.transform().setPosition({0.115f * float(i % 5) - 0.25f, 0.115f * float(i / 5), 0});
            o.addComponent<SphereCollider>(0.055f).material().bounciness = 0.9f;
            o.addComponent<Rigidbody>().setUseGravity(false);
        }
        GameObject& s = GameObject::create("s");
        s.transform().setPosition({0.05f, -0.8f, 0});
        s.addComponent<SphereCollider>(0.075f);
        s.addComponent<Rigidbody>().setVelocity({0.7f, 14, 0});
        std::vector<GameObject*> walls;
        for (int k = 0; k < 12; ++k) {
            GameObject& w = GameObject::create("wall" + std::to_string(k));
            // 0.5236 rad is 30 degrees, in step with the rotation below, so each wall lies across
            // its own radius. Neighbouring centres are about 0.57 apart and the walls 0.6 long, so
            // the ends overlap and the ring is closed.
            const float a = float(k) * 0.5236f;
            w.transform().setPosition({1.1f * std::cos(a), 1.1f * std::sin(a), 0});
            w.transform().setRotation(Quat::angleAxis(float(k) * 30 + 90, {0, 0, 1}));
            w.addComponent<BoxCollider>(Vec3{0.6f, 0.08f, 1}).material().bounciness = 0.9f;
            walls.push_back(&w);
        }
        std::vector<Vec3> out;
        for (int i = 0; i < 150; ++i) {
            // Wall 3 stands at about (0, 1.1) and is shifted inward 0.8 s into the run, while the
            // marbles are in motion.
            if (i == 40) walls[3]->transform().setPosition({0.2f, 0.9f, 0});
            e.step(0.02);
            // Positions are kept from every step, 150 * 19 = 2850 in all, so even a difference
            // that later evens out is caught.
            for (Rigidbody* rb : Physics::allBodies()) out.push_back(rb->transform().position());
        }
        e.clearWorld();
        return out;
    };
    const std::vector<Vec3> awakeOnly = run(false), every = run(true);
    ASSERT_EQ(awakeOnly.size(), every.size());
    EXPECT_EQ(awakeOnly, every);
    EXPECT_NE(awakeOnly.back(), awakeOnly[awakeOnly.size() - 19]);  // still moving apart
}

TEST_F(Bodies, BoardMeshHoldsBallsAndLetsThemDropThroughItsHole) {
    // A 2 x 2 board at z = 0.1 made of four strips around a 0.4 square hole at the origin.
    std::vector<Vec3> v{{-1, -1, 0},       {1, -1, 0},       {1, 1, 0},       {-1, 1, 0},
                        {-0.2f, -0.2f, 0}, {0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}};
    // Vertices 0 to 3 are the outer corners and 4 to 7 the hole's. Each strip is two triangles: 0
    // 1 5 and 0 5 4 fill the side from y = -1 to -0.2.
    std::vector<int> t{0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    GameObject& board = GameObject::create("board");
    board.transform().setPosition({0, 0, 0.1f});
    board.addComponent<MeshCollider>(v, t);
    Rigidbody& resting = ball("resting", {0.6f, 0.6f, 0}, 0.055f, {}, true);
    Rigidbody& sinking = ball("sinking", {0, 0, 0}, 0.055f, {}, true);
    steps(50);
    EXPECT_NEAR(resting.transform().position().z, 0.1f - 0.055f, 0.003f);
    EXPECT_GT(sinking.transform().position().z, 0.5f);

    // The ray runs the way gravity pulls and meets the resting ball, whose near side is at about z
    // = -0.01, before the board at 0.1.
    auto down = Physics::raycast({0.6f, 0.6f, -1}, {0, 0, 1}, 5);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider->gameObject().name(), "resting");
    auto beside = Physics::raycast({-0.6f, 0.6f, -1}, {0, 0, 1}, 5);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->collider->gameObject().name(), "board");
    EXPECT_NEAR(beside->distance, 1.1f, 1e-4);
    // Either sign is accepted, so the test does not depend on which way the triangles are wound.
    EXPECT_NEAR(std::fabs(beside->normal.z), 1, 1e-4);
}

TEST_F(Bodies, MarbleSlidingOverTheMeshKeepsItsLine) {
    // Z-locked on a finely cut surface, as marbles are during a shot: the triangle edges it
    // crosses must not knock it sideways or slow it.
    std::vector<Vec3> v;
    std::vector<int> t;
    constexpr int n = 20;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) v.push_back({-1 + 0.1f * float(i), -1 + 0.1f * float(j), 0});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Rows hold n + 1 = 21 vertices, so a + 21 is the vertex one row on. The first cell
            // gives 0 1 22 and 0 22 21; the last has a = 418 and reaches 440, the final vertex.
            int a = j * (n + 1) + i;
            t.insert(t.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
        }
    GameObject& board = GameObject::create("board");
    board.transform().setPosition({0, 0, 0.055f});
    board.addComponent<MeshCollider>(v, t).material().friction = 0;
    Rigidbody& rb = ball("marble", {-0.8f, -0.3f, 0}, 0.055f, {1.5f, 0.5f, 0}, true);
    // Friction is off on both sides, so any speed lost in the slide has to come from the triangle
    // edges. In 0.8 s the marble goes from x = -0.8 to 0.4, across a dozen columns of cells.
    rb.gameObject().getComponent<Collider>()->material().friction = 0;
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ);
    steps(40);
    EXPECT_NEAR(rb.velocity().x, 1.5f, 0.01f);
    EXPECT_NEAR(rb.velocity().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

// Counts lines, not occurrences: a line holding the fragment twice adds one. Lines logged before
// the given mark are left out.
int linesWith(std::size_t since, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : Log::linesSince(since))
        n += line.find(fragment) != std::string::npos;
    return n;
}

// Whatever brings a body a motion that is not a number, or infinite, it stops where it was,
// the game never reads the bad value back, and the log says so once for that body.
TEST_F(Bodies, NonFiniteMotionIsZeroedAndLoggedOnce) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* name;
        // A plain function pointer cannot carry captures, so the bad values are handed in as
        // arguments.
        void (*apply)(Rigidbody&, float nan, float inf);
        bool keepsItsLine;  // only the spin was bad: the ball slides on at 0.5
    };
    const Case cases[] = {
        {"velocity NaN",
         [](Rigidbody& rb, float n, float) {
             // One bad component spoils the whole velocity: the finite 1 along z is dropped too,
             // as the body is expected to stand still.
             rb.setVelocity({n, 0, 1});
         },
         false},
        {"velocity infinite",
         [](Rigidbody& rb, float, float i) {
             rb.setVelocity({0, -i, 0});
         },
         false},
        {"spin NaN",
         [](Rigidbody& rb, float n, float) {
             rb.setAngularVelocity({0, n, 0});
         },
         true},
        {"spin infinite",
         [](Rigidbody& rb, float, float i) {
             rb.setAngularVelocity({i, 0, 0});
         },
         true},
        {"impulse infinite",
         [](Rigidbody& rb, float, float i) {
             rb.addForce({i, 0, 0}, ForceMode::Impulse);
         },
         false},
        // Each force is finite; their sum, and the velocity it gives, are not.
        {"forces adding up to infinity",
         [](Rigidbody& rb, float, float) {
             // 3e38 fits in a float, whose limit is about 3.4e38, but the sum of 6e38 does not.
             // Checking each force on its own would miss this.
             rb.addForce({3e38f, 0, 0});
             rb.addForce({3e38f, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = ball("ball", {0.2f, 0.1f, 0}, 0.05f, {0.5f, 0, 0});
        // Same speed and direction on another line, so the two balls do not meet and the second
        // shows whether the rest of the world was disturbed.
        Rigidbody& other = ball("other", {-0.5f, 0, 0}, 0.05f, {0.5f, 0, 0});
        stepOnce();
        // Taken after one sound step, so it is the last good place the body should be held at.
        const Vec3 before = rb.transform().position();
        const std::size_t since = Log::lineCount();
        for (int k = 0; k < 5; ++k) {
            c.apply(rb, nan, inf);
            // Read before the step as well, so a bad value must be caught when it is set, not only
            // when the world next moves.
            const Vec3 v = rb.velocity(), w = rb.angularVelocity();
            for (float f : {v.x, v.y, v.z, w.x, w.y, w.z}) ASSERT_TRUE(std::isfinite(f));
            stepOnce();
        }
        const Vec3 at = rb.transform().position();
        for (float f : {at.x, at.y, at.z}) ASSERT_TRUE(std::isfinite(f));
        const Vec3 line = c.keepsItsLine ? Vec3{0.5f, 0, 0} : Vec3{};
        // Five steps last 0.1 s, so a ball that keeps its line has gone 0.05 further; a stopped
        // one has not left its place.
        EXPECT_LT(Vec3::distance(at, before + line * 0.1f), 1e-4f);
        EXPECT_EQ(rb.velocity(), line);
        EXPECT_EQ(rb.angularVelocity(), (Vec3{}));
        // The fault is applied five times but may be logged only once. The next case uses the name
        // again and expects a line of its own, so the record belongs to the body, not to its name.
        EXPECT_EQ(linesWith(since, "non-finite"), 1);
        EXPECT_EQ(linesWith(since, "ball"), 1);
        EXPECT_NEAR(other.velocity().x, 0.5f, 1e-4f);  // the rest of the world goes on
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

}  // namespace
}  // namespace ts::test
