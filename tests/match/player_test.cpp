// The striker body of the shipped scene: braking thresholds, the dead stop, cushion bounces that
// keep their speed, the contact sound's loudness, hole volumes and the overlap display.

#include "match/player.h"

#include <gtest/gtest.h>

#include "assets/scenes/match_geometry.h"
#include "scenes/built_scene_fixture.h"

namespace ts {
namespace {

namespace g = match_geometry;

// Player 1's striker body in the shipped "VsPlayer" scene, past the match's silent first second.
class StrikerBodyTest : public test::MatchSceneTest {
  protected:
    GameObject* striker = nullptr;
    Rigidbody* rb = nullptr;
    player* body = nullptr;
    SpriteRenderer* redZone = nullptr;

    void SetUp() override {
        MatchSceneTest::SetUp();
        if (HasFatalFailure()) return;
        engine.runSeconds(1.1);
        striker = &activeBody();
        rb = striker->getComponent<Rigidbody>();
        body = striker->getComponent<player>();
        for (int k = 0; k < striker->childCount(); ++k)
            if (striker->child(k)->compareTag("redArea"))
                redZone = striker->child(k)->getComponent<SpriteRenderer>();
        ASSERT_NE(redZone, nullptr);
    }
    /// The shot's state without a push: the placement hold no longer stills the striker.
    void release() { shoot({}); }
    Color strikerColor() {
        return striker->getComponent<MeshRenderer>()->material().getColor("_Color");
    }
};

TEST_F(StrikerBodyTest, StartSetsBouncinessAndSleepThreshold) {
    EXPECT_TRUE(body->aimable);
    EXPECT_EQ(body->rigidbody.get(), rb);
    EXPECT_FLOAT_EQ(striker->getComponent<Collider>()->material().bounciness, 0.8f);
    EXPECT_FLOAT_EQ(rb->sleepThreshold(), 0.01f);
}

TEST_F(StrikerBodyTest, BrakesAtOrBelowPointSixAndStopsDeadAtOrBelowPointZeroSeven) {
    struct Case {
        float speed;
        float after;  // speed after one frame
    } cases[] = {{0.6f, 0.6f / 1.025f}, {0.61f, 0.61f}, {0.3f, 0.3f / 1.025f},
                 {0.0717f, 0},          {0.06f, 0},     {0.08f, 0.08f / 1.025f}};
    release();
    // A physics step may fall into a frame: without drag it leaves the speed as it is.
    rb->setDrag(0);
    rb->setAngularDrag(0);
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
    release();
    rb->setVelocity({0, 0.5f, 0});
    Time::setTimeScale(0);
    engine.step(0.001);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.5f);  // the exit panel's "no" resumes exactly here
    Time::setTimeScale(1);
    engine.step(0.001);
    EXPECT_LT(rb->velocity().y, 0.5f);
}

TEST_F(StrikerBodyTest, CushionBounceKeepsThePreContactSpeedAndDropsDepth) {
    release();
    rb->setVelocity({2, 0.5f, 0});  // toward the right cushion, clear of the holes
    takePlayedSounds();
    Vec3 before = rb->velocity();
    for (int f = 0; f < 60 && rb->velocity().x > 0; ++f) {
        before = rb->velocity();
        engine.step();
    }
    ASSERT_LT(rb->velocity().x, 0);
    EXPECT_NEAR(rb->velocity().length(), before.length(), 1e-3);
    EXPECT_NEAR(rb->velocity().y, before.y, 1e-3);  // mirrored about the cushion's normal
    EXPECT_EQ(rb->velocity().z, 0);
    auto plays = takePlayedSounds();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Audio/MarbleBoard");
    // The source is left at the impact's loudness: relative speed / 10.
    EXPECT_NEAR(SoundManager::instance->audioSrc->volume(), before.length() / 10, 0.02);
}

TEST_F(StrikerBodyTest, HoleVolumeStopsAndLocksTheStriker) {
    GameObject& hole = GameObject::create("Hole");
    hole.setTag("StrikerHole");
    hole.transform().setPosition(striker->transform().position() + Vec3{0.3f, 0, 0});
    hole.addComponent<SphereCollider>(0.05f).setIsTrigger(true);
    release();
    rb->setVelocity({2, 0, 0});
    for (int f = 0; f < 60 && rb->constraints() != RigidbodyConstraints::FreezeAll; ++f)
        engine.runFrames(1);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(StrikerBodyTest, OverMarbleItGreysShowsTheRedZoneAndCannotBeAimed) {
    // Still placing: a marble just off the base line, away from the striker.
    GameObject& marble = *GameObject::findWithTag("Type2");
    const Vec3 at = marble.transform().position();
    marble.transform().setPosition({0.5f, -g::baseLine, at.z});
    engine.runFrames(3);
    EXPECT_FALSE(redZone->enabled());
    EXPECT_EQ(strikerColor(), Color::white());

    gm->player1Slider->setValue(0.45f);  // slid onto the marble
    engine.runFrames(3);
    EXPECT_TRUE(body->overMarble);
    EXPECT_FALSE(body->aimable);
    EXPECT_TRUE(redZone->enabled());
    EXPECT_EQ(strikerColor(), (Color{0.3f, 0.3f, 0.3f, 1}));

    gm->player1Slider->setValue(0);  // and off again
    engine.runFrames(3);
    EXPECT_FALSE(body->overMarble);
    EXPECT_TRUE(body->aimable);
    EXPECT_FALSE(redZone->enabled());
    EXPECT_EQ(strikerColor(), Color::white());
}

}  // namespace
}  // namespace ts
