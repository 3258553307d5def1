// Ray casts: layer masks, length, the triggers setting, rays that start inside a collider.

#include <cmath>
#include <optional>
#include <string>

#include "physics_fixture.h"

namespace ts::test {
namespace {

class Queries : public PhysicsTest {
  protected:
    Queries() {
        // Along +x from the origin: a layer-3 box, a trigger, then a solid box on layer 0.
        box("far", {2, 0, 0}, {0.2f, 1, 1});
        box("zone", {1, 0, 0}, {0.2f, 1, 1}, true);
        box("other", {0.5f, 0, 0}, {0.2f, 1, 1}).gameObject().setLayer(3);
    }
    std::string nearest(float length, unsigned mask) {
        auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, length, mask);
        return hit ? hit->collider->gameObject().name() : "none";
    }
};

TEST_F(Queries, RayHonoursMaskLengthAndTriggerSetting) {
    struct Case {
        unsigned mask;
        bool triggers;
        float length;
        const char* expected;
    };
    const Case cases[] = {
        {Physics::allLayers, true, 10, "other"},       {Physics::layerMask(3), true, 10, "other"},
        {Physics::layerMask(0), true, 10, "zone"},     {Physics::layerMask(0), false, 10, "far"},
        {Physics::layerMask(0), false, 1.85f, "none"},  // the far box starts at 1.9
        {Physics::layerMask(0), true, 0.85f, "none"},   // the zone starts at 0.9
        {Physics::layerMask(0), true, 0.95f, "zone"},  {Physics::layerMask(5), true, 10, "none"},
    };
    EXPECT_TRUE(Physics::queriesHitTriggers());  // the default
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mask " << c.mask << " triggers " << c.triggers << " length " << c.length);
        Physics::setQueriesHitTriggers(c.triggers);
        EXPECT_EQ(nearest(c.length, c.mask), c.expected);
    }
}

TEST_F(Queries, HitCarriesPointNormalDistanceAndAllHitsComeNearestFirst) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {2, 0, 0}, hit, 10, Physics::layerMask(0)));
    EXPECT_NEAR(hit.point.x, 0.9f, 1e-3);
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
    EXPECT_EQ(hit.rigidbody, nullptr);

    auto all = Physics::raycastAll({0, 0, 0}, {1, 0, 0}, 10);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "other");
    EXPECT_EQ(all[1].collider->gameObject().name(), "zone");
    EXPECT_EQ(all[2].collider->gameObject().name(), "far");
}

// Boxes side by side are struck at the same distance: the nearest hit is the one the list of
// all hits puts first, whichever order they were made in.
TEST_F(Queries, TheNearestHitIsTheFirstOfAllHitsWhenDistancesTie) {
    // Made in one order at one height and in the other order at another.
    for (float z : {3.0f, 6.0f})
        for (int k = 0; k < 3; ++k) {
            const float y = float(z > 4 ? 2 - k : k) * 0.2f - 0.2f;
            box("tie" + std::to_string(k), {-1, y, z}, {0.2f, 0.2f, 0.2f});
        }
    stepOnce();
    for (float z : {3.0f, 6.0f}) {
        SCOPED_TRACE(z);
        for (float y : {-0.1f, 0.0f, 0.1f, 0.2f}) {  // -0.1 and 0.1: on a shared face
            auto all = Physics::raycastAll({-2, y, z}, {1, 0, 0}, 10);
            auto nearest = Physics::raycast({-2, y, z}, {1, 0, 0}, 10);
            ASSERT_FALSE(all.empty());
            ASSERT_TRUE(nearest);
            EXPECT_EQ(nearest->collider, all.front().collider) << y;
            EXPECT_EQ(nearest->distance, all.front().distance);
        }
    }
}

TEST_F(Queries, ReverseNormalContinuationPassesThroughTheStruckMarble) {
    // The computer's probe: hit a marble off-centre, then go on from the hit point along the
    // reversed normal, through the marble's centre, to what lies beyond it.
    Rigidbody& marble = ball("marble", {0.5f, 0.6f, 0}, 0.055f);
    // A ray at x = 0.52 meets the marble at y = 0.6 - sqrt(0.055² - 0.02²); from there the line
    // through the centre heads up and to the left. The hole marker waits 0.6 along it.
    Vec3 contact{0.52f, 0.6f - std::sqrt(0.055f * 0.055f - 0.02f * 0.02f), 0};
    Vec3 through = (Vec3{0.5f, 0.6f, 0} - contact).normalized();
    box("hole", contact + through * 0.6f, {0.1f, 0.1f, 0.1f});
    stepOnce();
    auto first = Physics::raycast({0.5f + 0.02f, 0, 0}, {0, 1, 0}, 10, Physics::layerMask(0));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->rigidbody, &marble);
    EXPECT_NEAR(first->point.y, contact.y, 1e-5);
    Vec3 toCentre = (marble.transform().position() - first->point).normalized();
    EXPECT_NEAR(Vec3::dot(-first->normal, toCentre), 1, 1e-3);

    Vec3 along{-first->normal.x, -first->normal.y, 0};
    auto second = Physics::raycast(first->point, along, 10, Physics::layerMask(0));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->collider->gameObject().name(), "hole");
}

TEST_F(Queries, RayStartingInsideAColliderDoesNotHitIt) {
    ball("striker", {0, -0.5f, 0}, 0.075f);
    auto hit = Physics::raycast({0, -0.5f, 0}, {0, 1, 0}, 10);
    EXPECT_FALSE(hit) << hit->collider->gameObject().name();
    auto across = Physics::raycast({0, -0.5f, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->collider->gameObject().name(), "other");
}

TEST_F(Queries, RaySeesATransformMovedSinceTheLastStep) {
    BoxCollider& marker = box("marker", {0, 3, 0}, {0.1f, 0.1f, 0.1f});
    stepOnce();
    marker.transform().setPosition({0, 0.5f, 0});
    auto hit = Physics::raycast({0, 0, 0}, {0, 1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.45f, 1e-3);
}

}  // namespace
}  // namespace ts::test
