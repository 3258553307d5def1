// The 2D body: pushed by continuous forces on the fixed step, carrying its object along.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d_system.h"
#include "platform/behaviour.h"
#include "platform/physics2d.h"
#include "platform/time.h"

namespace ts {
namespace {

// Pushes its body with the same force on every physics step.
struct SteadyPush : Behaviour {
    Vec2 force;
    void fixedUpdate() override { gameObject().getComponent<Rigidbody2D>()->addForce(force); }
};

class Rigidbody2DTest : public ::testing::Test {
  protected:
    Engine engine;
    Physics2DSystem physics;
    GameObject& object = GameObject::create("Pusher");
    Rigidbody2D& body = object.addComponent<Rigidbody2D>();

    Rigidbody2DTest() {
        engine.addSystem(physics);
        object.transform().setPosition({0.5f, -0.25f, -0.8f});
    }
    ~Rigidbody2DTest() override { engine.removeSystem(physics); }
};

TEST_F(Rigidbody2DTest, ConstantForceGivesUniformAcceleration) {
    body.setMass(2);
    object.addComponent<SteadyPush>().force = {4, -1};  // a = (2, -0.5)
    engine.runSeconds(1.0);

    Vec3 p = object.transform().position();
    // x = x0 + a t^2 / 2; the integrator adds a step's worth (1 + dt/t) on top.
    EXPECT_NEAR(p.x - 0.5f, 1.0f, 0.03f);
    EXPECT_NEAR(p.y + 0.25f, -0.25f, 0.0075f);
    EXPECT_FLOAT_EQ(p.z, -0.8f);  // depth is the object's own
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, -0.5f, 1e-3f);
}

TEST_F(Rigidbody2DTest, AForceLastsOneStep) {
    engine.step();  // the body joins on its first step
    body.addForce({50, 0});
    EXPECT_FLOAT_EQ(body.pendingForce().x, 50);
    while (body.velocity().x == 0) engine.step();
    EXPECT_FLOAT_EQ(body.pendingForce().x, 0);
    float afterPush = body.velocity().x;
    EXPECT_NEAR(afterPush, 50 * Time::fixedDeltaTime(), 1e-4f);
    engine.runSeconds(0.5);
    EXPECT_FLOAT_EQ(body.velocity().x, afterPush);  // no force, no drag: it coasts
}

TEST_F(Rigidbody2DTest, MovingTheObjectMovesTheBody) {
    body.setVelocity({1, 0});
    engine.runSeconds(0.2);
    object.transform().setPosition({-3, 2, -0.8f});
    engine.runSeconds(0.2);
    Vec3 p = object.transform().position();
    EXPECT_NEAR(p.x, -3 + 0.2f, 0.03f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
}

TEST_F(Rigidbody2DTest, OnlyRunningEnabledBodiesAreSimulated) {
    body.setVelocity({1, 0});
    object.setActive(false);
    engine.runSeconds(0.2);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_FLOAT_EQ(object.transform().position().x, 0.5f);

    object.setActive(true);
    body.setEnabled(false);
    engine.runSeconds(0.2);
    EXPECT_FLOAT_EQ(object.transform().position().x, 0.5f);

    body.setEnabled(true);
    engine.runSeconds(0.2);
    EXPECT_GT(object.transform().position().x, 0.6f);

    destroy(&object);
    engine.runSeconds(0.1);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(Rigidbody2DTest, GravityAndDragAreHonoured) {
    physics.setGravity({0, -10});
    body.setGravityScale(0.5f);
    engine.runSeconds(1.0);
    EXPECT_NEAR(body.velocity().y, -5.0f, 1e-3f);

    body.setGravityScale(0);
    body.setDrag(2);
    float before = body.velocity().y;
    engine.runSeconds(1.0);
    // A drag of 2 leaves about e^-2 of the speed after a second.
    EXPECT_GT(body.velocity().y, before * 0.2f);
    EXPECT_LT(body.velocity().y, before * 0.1f);
}

}  // namespace
}  // namespace ts
