// The marble body in a bare physics world without gravity or drag: braking thresholds, sinking,
// cushion bounces that keep their speed, the cushion sound's volume and the hole hold.

#include "pieces/snooker_ball_controller.h"

#include <gtest/gtest.h>

#include "assets/scenes/marble_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/store/store_service.h"
#include "home/sound_manager.h"
#include "match/body_braking.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace ts {
namespace {

// Steps a real marble through a bare physics world and checks what its controller does to speed,
// spin, colour and constraints. The constructor sets the sound preference before SoundManager
// exists and zeroes gravity and both drags, so a change of speed comes from the controller or from
// a contact. The tests then give rb a velocity, step engine and read the result back. The
// destructor empties the world and then takes physics out of engine, because physics is declared
// later and is therefore destroyed first.
class SnookerBallControllerTest : public ::testing::Test {
  protected:
    SnookerBallControllerTest() {
        installStore(nullptr);
        Prefs::setString("SFX", "ON");
        engine.addSystem(physics);
        Physics::setGravity({0, 0, 0});
        GameObject& sound = GameObject::create("Sound");
        source = &sound.addComponent<AudioSource>();
        sound.addComponent<SoundManager>();
        GameObject& marble = GameObject::create("Marble");
        buildMarble(marble, MarbleSet::Type1, false);
        body = marble.child(1);
        rb = body->getComponent<Rigidbody>();
        rb->setDrag(0);
        rb->setAngularDrag(0);
        ball = body->getComponent<SnookerBallController>();
        engine.step(0.02);
    }
    ~SnookerBallControllerTest() override {
        engine.clearWorld();
        engine.removeSystem(physics);
        installStore(nullptr);
    }

    Engine engine;
    PhysicsSystem physics;
    AudioSource* source = nullptr;
    GameObject* body = nullptr;
    Rigidbody* rb = nullptr;
    SnookerBallController* ball = nullptr;
};

TEST_F(SnookerBallControllerTest, BrakingThresholds) {
    struct Case {
        float speed, after;
    };
    // Braking divides the speed by 1.025 in one step: 0.6 becomes about 0.585, 0.07 about 0.068,
    // and 0.061 about 0.0595, which falls under the stop limit and ends as 0.
    const Case cases[] = {
        {0.6f, 0.6f / 1.025f},    // braked at exactly the threshold
        {0.61f, 0.61f},           // just above: left alone
        {0.061f, 0},              // braked to at most 0.06: stops dead
        {0.07f, 0.07f / 1.025f},  // braked, still moving
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        rb->setVelocity({c.speed, 0, 0});
        rb->setAngularVelocity({0, 0, 3});
        engine.step(0.02);
        EXPECT_NEAR(rb->velocity().length(), c.after, 1e-5f);
        // lastVelocity holds the speed from before the braking, so in the braked cases it differs
        // from what rb reports.
        EXPECT_NEAR(ball->lastVelocity.x, c.speed, 1e-5f);
        if (c.after == 0) {
            EXPECT_EQ(rb->angularVelocity(), Vec3{});
        }
    }
}

TEST_F(SnookerBallControllerTest, SinkingDoublesOnlyInwardDepthSpeedUpToItsCap) {
    struct Case {
        float z, after;  // depth speed before and after one physics step
    } cases[] = {{0.02f, 0.04f},
                 {-0.02f, -0.02f},
                 {0.01f, 0.01f},
                 {3, maxSinkSpeed},
                 {maxSinkSpeed, maxSinkSpeed},
                 {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // The sideways speed of 1 lies above the 0.6 braking limit, so braking leaves the depth
        // speed alone and the result shows the sinking rule by itself.
        rb->setVelocity({1, 0, c.z});
        engine.step(0.02);
        EXPECT_NEAR(rb->velocity().z, c.after, 1e-5f);
    }
    // Left to itself a sinking body's speed stays bounded instead of doubling to infinity.
    rb->setVelocity({0, 0, 0.02f});
    // Without the cap, 0.02 doubled once a step would pass the largest float after about 134
    // steps, so 200 steps are enough to reveal it.
    for (int k = 0; k < 200; ++k) engine.step(0.02);
    EXPECT_LE(rb->velocity().z, maxSinkSpeed);
}

TEST_F(SnookerBallControllerTest, CushionBounceKeepsTheRecordedSpeedAndSetsTheVolume) {
    GameObject& cushion = GameObject::create("Cushion");
    cushion.setTag("b");
    cushion.transform().setPosition({0.3f, 0, 0});
    cushion.addComponent<BoxCollider>(Vec3{0.1f, 1, 1});
    rb->setVelocity({2, 0.5f, 0});
    // Stops at the first step that turns the marble round, so the checks see the speed just after
    // the bounce. The limit of 20 steps ends the loop if no bounce happens.
    for (int k = 0; k < 20 && rb->velocity().x > 0; ++k) engine.step(1.0 / 60);
    const Vec3 v = rb->velocity();
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.length(), (Vec3{2, 0.5f, 0}.length()), 1e-3f);
    EXPECT_NEAR(v.y, 0.5f, 1e-3f);
    // 2 / 5 gives 0.4; the tolerance also admits the whole speed, 2.06 / 5 = 0.41.
    EXPECT_NEAR(source->volume(), 2.0f / 5, 0.05f);
}

TEST_F(SnookerBallControllerTest, HoleVolumeStopsGreysAndLetsItDropOnlyAlongDepth) {
    GameObject& hole = GameObject::create("Hole");
    hole.setTag("StrikerHole");
    hole.transform().setPosition({0.05f, 0, 0});
    hole.addComponent<BoxCollider>(Vec3{0.05f, 0.05f, 0.05f}).setIsTrigger(true);
    // 0.7 is above the braking limit, so the marble reaches the hole at full speed.
    rb->setVelocity({0.7f, 0, 0});
    engine.step(0.02);
    engine.step(0.02);
    EXPECT_EQ(rb->velocity(), Vec3{});
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(body->getComponent<MeshRenderer>()->material().getColor("_Color"),
              (Color{0.3f, 0.3f, 0.3f, 1}));
    hole.setActive(false);
    // The hole is inactive by now, so this longer step shows the hold giving way to a drop in
    // depth while the other axes stay frozen.
    engine.step(0.06);
    EXPECT_EQ(rb->constraints(),
              RigidbodyConstraints::FreezeAll & ~RigidbodyConstraints::FreezePositionZ);
}

}  // namespace
}  // namespace ts
