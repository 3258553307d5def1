// The striker body on real physics: braking thresholds, the dead stop, cushion bounces that keep
// their speed, the contact sound's loudness, hole volumes and the overlap display.

#include "match/player.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "engine/store/store_service.h"
#include "home/sound_manager.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/time.h"

namespace ts {
namespace {

class StrikerBodyTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsSystem physics;
    SoundSystem sound{SoundOptions{.openDevice = false}};
    GameObject* striker = nullptr;
    Rigidbody* rb = nullptr;
    player* body = nullptr;
    SpriteRenderer* redZone = nullptr;

    void SetUp() override {
        installStore(nullptr);
        resetSoundState();
        Prefs::setString("SFX", "ON");
        engine.addSystem(physics);
        Physics::setGravity({});
        GameObject& soundObject = GameObject::create("SoundManager");
        soundObject.addComponent<AudioSource>();
        soundObject.addComponent<SoundManager>();
        GameObject& red = GameObject::create("RedZone");
        red.setTag("redArea");
        redZone = &red.addComponent<SpriteRenderer>();
        striker = &GameObject::create("Striker");
        striker->setTag("Player");
        striker->transform().setPosition({0, 0, -0.844f});
        rb = &striker->addComponent<Rigidbody>();
        striker->addComponent<SphereCollider>(0.075f);
        striker->addComponent<MeshRenderer>(std::make_shared<Material>("Striker"));
        body = &striker->addComponent<player>();
        engine.runFrames(1);
    }
    void TearDown() override {
        engine.clearWorld();
        resetSoundState();
        installStore(nullptr);
    }
    Color strikerColor() {
        return striker->getComponent<MeshRenderer>()->material().getColor("_Color");
    }
};

TEST_F(StrikerBodyTest, StartSetsBouncinessAndSleepThreshold) {
    EXPECT_TRUE(body->isdrag);
    EXPECT_EQ(body->rb.get(), rb);
    EXPECT_FLOAT_EQ(striker->getComponent<Collider>()->material().bounciness, 0.8f);
    EXPECT_FLOAT_EQ(rb->sleepThreshold(), 0.01f);
}

TEST_F(StrikerBodyTest, BrakesAtOrBelowPointSixAndStopsDeadAtOrBelowPointZeroSeven) {
    struct Case {
        float speed;
        float after;  // speed after one frame
    } cases[] = {{0.6f, 0.6f / 1.025f}, {0.61f, 0.61f}, {0.3f, 0.3f / 1.025f},
                 {0.0717f, 0},          {0.06f, 0},     {0.08f, 0.08f / 1.025f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        rb->setVelocity({0, c.speed, 0});
        rb->setAngularVelocity({0, 0, 3});
        engine.step(0.001);  // too short for a physics step: only the frame's braking acts
        EXPECT_NEAR(rb->velocity().length(), c.after, 1e-5);
        EXPECT_FLOAT_EQ(body->lastVelocity.y, c.speed);
        if (c.after == 0) {
            EXPECT_EQ(rb->angularVelocity(), Vec3{});  // spin stops too
        }
    }
}

TEST_F(StrikerBodyTest, NoBrakingWhileTheGameIsFrozen) {
    rb->setVelocity({0, 0.5f, 0});
    Time::setTimeScale(0);
    engine.step(0.001);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.5f);  // the exit panel's "no" resumes exactly here
    Time::setTimeScale(1);
    engine.step(0.001);
    EXPECT_LT(rb->velocity().y, 0.5f);
}

TEST_F(StrikerBodyTest, CushionBounceKeepsThePreContactSpeedAndDropsDepth) {
    GameObject& cushion = GameObject::create("Cushion");
    cushion.setTag("b");
    cushion.transform().setPosition({0.5f, 0, -0.844f});
    cushion.addComponent<BoxCollider>(Vec3{0.1f, 2, 1});
    rb->setVelocity({2, 0.5f, 0});
    float speed = Vec3{2, 0.5f, 0}.length();
    takePlayedSounds();
    for (int f = 0; f < 60 && rb->velocity().x > 0; ++f) engine.runFrames(1);
    ASSERT_LT(rb->velocity().x, 0);
    EXPECT_NEAR(rb->velocity().length(), speed, 1e-3);
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-3);  // mirrored about the cushion's normal
    EXPECT_EQ(rb->velocity().z, 0);
    auto plays = takePlayedSounds();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Audio/MarbleBoard");
    // The source is left at the impact's loudness: relative speed / 10.
    EXPECT_NEAR(SoundManager::instance->audioSrc->volume(), speed / 10, 0.02);
}

TEST_F(StrikerBodyTest, HoleVolumeStopsAndLocksTheStriker) {
    GameObject& hole = GameObject::create("Hole");
    hole.setTag("StrikerHole");
    hole.transform().setPosition({0.3f, 0, -0.844f});
    hole.addComponent<SphereCollider>(0.05f).setIsTrigger(true);
    rb->setVelocity({2, 0, 0});
    for (int f = 0; f < 60 && rb->constraints() != RigidbodyConstraints::FreezeAll; ++f)
        engine.runFrames(1);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(StrikerBodyTest, OverMarbleItGreysShowsTheRedZoneAndCannotBeAimed) {
    striker->getComponent<Collider>()->setIsTrigger(true);  // placement
    GameObject& marble = GameObject::create("Marble");
    marble.setTag("Type2");
    marble.transform().setPosition({0.5f, 0, -0.844f});
    marble.addComponent<Rigidbody>();
    marble.addComponent<SphereCollider>(0.055f);
    engine.runFrames(3);
    EXPECT_FALSE(redZone->enabled());
    EXPECT_EQ(strikerColor(), Color::white());

    striker->transform().setPosition({0.45f, 0, -0.844f});  // slid onto the marble
    engine.runFrames(3);
    EXPECT_TRUE(body->istouch);
    EXPECT_FALSE(body->isdrag);
    EXPECT_TRUE(redZone->enabled());
    EXPECT_EQ(strikerColor(), (Color{0.3f, 0.3f, 0.3f, 1}));

    striker->transform().setPosition({0, 0, -0.844f});  // and off again
    engine.runFrames(3);
    EXPECT_FALSE(body->istouch);
    EXPECT_TRUE(body->isdrag);
    EXPECT_FALSE(redZone->enabled());
    EXPECT_EQ(strikerColor(), Color::white());
}

}  // namespace
}  // namespace ts
