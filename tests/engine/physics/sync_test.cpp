// The sync before each step skips what no edit reached: a static is followed however its chain
// is edited (an ancestor moved, turned, scaled or swapped, however deep), while a body moves
// every step, and a material edited between two steps counts from the next one.

#include <functional>
#include <string>

#include "physics_fixture.h"

namespace ts::test {
namespace {

using Sync = PhysicsTest;

TEST_F(Sync, AStaticFollowsEveryEditOfItsChainWhileABodyMoves) {
    struct Case {
        const char* what;
        int depth;  // links between the root and the wall
        std::function<void(GameObject& root, GameObject& parent, GameObject& wall)> edit;
        float distance;  // along +y from the origin to the wall's face after the edit
    };
    const Case cases[] = {
        {"root moved", 1,
         [](GameObject& r, GameObject&, GameObject&) {
             r.transform().setPosition({0, -1, 0});
         },
         1.95f},
        {"parent turned", 1,
         [](GameObject&, GameObject& p, GameObject&) {
             p.transform().setLocalRotation(Quat::angleAxis(90, {0, 0, 1}));
         },
         -1},
        {"parent scaled", 1,
         [](GameObject&, GameObject& p, GameObject&) {
             p.transform().setLocalScale({1, 0.5f, 1});
         },
         1.475f},
        {"wall moved under another", 1,
         [](GameObject&, GameObject&, GameObject& w) {
             GameObject& other = GameObject::create("Other");
             other.transform().setPosition({0, -2, 0});
             w.setParent(&other, false);
         },
         0.95f},
        {"root of a deep chain moved", 12,
         [](GameObject& r, GameObject&, GameObject&) {
             r.transform().setPosition({0, -1, 0});
         },
         1.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = GameObject::create("Root");
        GameObject* parent = &root;
        for (int k = 1; k < c.depth; ++k) parent = &GameObject::create("Link", parent);
        GameObject& wall = GameObject::create("Wall", parent);
        wall.transform().setLocalPosition({0, 3, 0});
        wall.addComponent<BoxCollider>(Vec3{2, 0.1f, 2});
        Rigidbody& mover = ball("mover", {5, 0, 0}, 0.1f, {0, 0, 1});
        steps(3);
        ASSERT_NEAR(Physics::raycast({0, 0, 0}, {0, 1, 0}, 10)->distance, 2.95f, 1e-3);

        c.edit(root, *parent, wall);
        stepOnce();  // the mover's write-back edits its transform too
        auto hit = Physics::raycast({0, 0, 0}, {0, 1, 0}, 10);
        if (c.distance < 0) {
            EXPECT_FALSE(hit) << "the wall still stands where it was";
        } else {
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->distance, c.distance, 1e-3);
        }
        destroy(&root);
        destroy(&mover.gameObject());
        if (GameObject* other = GameObject::find("Other")) destroy(other);
        engine.step(0);
    }
}

// A moving body's collider is rebuilt for a scale edited between two steps, on its own object
// or on one above it, though each step's write-back edits the body's transform too.
TEST_F(Sync, AMovingBodyTakesAScaleEditedBetweenSteps) {
    for (bool onParent : {false, true}) {
        SCOPED_TRACE(onParent);
        GameObject& holder = GameObject::create("Holder");
        Rigidbody& rb = ball("mover", {0, 2, 0}, 0.1f, {0.5f, 0, 0});
        rb.gameObject().setParent(&holder);
        steps(3);
        const float x = rb.transform().position().x;
        ASSERT_NEAR(Physics::raycast({x, 0, 0}, {0, 1, 0}, 10)->distance, 1.9f, 1e-3);
        (onParent ? holder : rb.gameObject()).transform().setLocalScale({3, 3, 3});
        stepOnce();
        const Vec3 at = rb.transform().position();
        auto hit = Physics::raycast({at.x, 0, 0}, {0, 1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, at.y - 0.3f, 1e-3);
        destroy(&holder);
        engine.step(0);
    }
}

TEST_F(Sync, AMaterialEditedBetweenStepsCountsFromTheNextStep) {
    BoxCollider& floor = box("floor", {0, 0, 1}, {4, 4, 0.2f});
    Rigidbody& rb = ball("ball", {0, 0, 0.5f}, 0.1f, {0, 0, 3});
    floor.material().bounciness = 0;
    rb.gameObject().getComponent<Collider>()->material().bounciness = 0;
    steps(30);  // the first bounce is dead
    ASSERT_LT(std::abs(rb.velocity().z), 0.05f);

    rb.transform().setPosition({0, 0, 0.5f});
    rb.setVelocity({0, 0, 3});
    steps(2);
    floor.material().bounciness = 1;
    rb.gameObject().getComponent<Collider>()->material().bounciness = 1;
    float fastestBack = 0;
    for (int s = 0; s < 30; ++s) {
        stepOnce();
        fastestBack = std::max(fastestBack, -rb.velocity().z);
    }
    EXPECT_GT(fastestBack, 2.5f) << "the edited bounciness was not used";
}

}  // namespace
}  // namespace ts::test
