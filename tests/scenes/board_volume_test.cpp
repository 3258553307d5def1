// The shipped board keeps everything in its volume: a striker shot at a hole drops into it at
// any power, and what drops into a hole stays under that hole however it moves down there.

#include <cmath>

#include "assets/scenes/board_builder.h"
#include "assets/scenes/match_geometry.h"
#include "built_scene_fixture.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_system.h"
#include "match/game_manager.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace ts::test {
namespace {

namespace g = match_geometry;

float planeDistance(Vec3 p, Vec2 c) {
    return std::hypot(p.x - c.x, p.y - c.y);
}

class StrikerIntoHoleTest : public BuiltSceneTest {
  protected:
    gameManager& match() { return *gameManager::instance; }
    GameObject& striker() { return *match().striker1->child(1); }

    /// Presses on player 1's striker, pulls `pull` (world units) and lets go.
    void pullAndRelease(Vec3 pull) {
        BuiltSceneTest::pullAndRelease(striker().transform().position(), pull);
    }
};

// Straight through the centre of each hole, from base-line places with a clear path, at the
// strongest pull on screen: the striker is caught on its way over the hole, not past it.
TEST_F(StrikerIntoHoleTest, StrikerShotThroughAHoleCentreAtTheStrongestPullDrops) {
    struct Case {
        int hole;  // index into the board's hole centres
        float place;
    };
    for (Case c : {Case{3, 0.0f}, Case{2, 0.0f}, Case{1, 0.7f}, Case{0, -0.7f}}) {
        SCOPED_TRACE(c.hole);
        loadMatch("VsComputer");
        engine.runSeconds(0.5);
        match().player1Slider->setValue(c.place);
        engine.step();
        const Vec2 hole = g::holeCentres[c.hole];
        const Vec3 from = striker().transform().position();
        const Vec3 toHole = Vec3{hole.x - from.x, hole.y - from.y, 0}.normalized();
        pullAndRelease(toHole * -longestPull(from, toHole * -1.0f));
        ASSERT_FALSE(match().placing) << "the shot was not released";
        Rigidbody& rb = *striker().getComponent<Rigidbody>();
        ASSERT_GT(rb.velocity().length(), 5.0f);

        // Never past the hole: from the release on it only closes in on the hole's centre,
        // until the pocket below takes it.
        float nearest = planeDistance(striker().transform().position(), hole);
        for (int frame = 0; frame < 60 && !match().strikerWasPocketed; ++frame) {
            engine.step();
            const float d = planeDistance(striker().transform().position(), hole);
            ASSERT_LE(d, nearest + 1e-4f) << "frame " << frame;
            nearest = d;
        }
        EXPECT_TRUE(match().strikerWasPocketed) << "the striker never reached the pocket";
        const Vec3 at = striker().transform().position();
        EXPECT_LT(planeDistance(at, hole), g::holeRadius - g::strikerRadius + 0.01f);
        EXPECT_GT(at.z, g::holderDepth + 0.05f);  // sunk well below its sliding depth
    }
}

using HoleCupTest = PhysicsTest;

// A ball loose in a hole, moving sideways as a striker or marble may after the hole turns it
// into a falling body: down in the board it stays under its hole.
TEST_F(HoleCupTest, WhatDropsIntoAHoleStaysUnderItsHole) {
    struct Case {
        float radius;
        float sideways;  // speed outward, toward the board's corner
    };
    buildBoard(nullptr, nullptr);
    engine.step(0.02);
    int k = 0;
    for (Case c : {Case{g::strikerRadius, 0.5f}, Case{g::strikerRadius, 3},
                   Case{g::marbleRadius, 1}, Case{g::marbleRadius, 4}}) {
        for (Vec2 hole : g::holeCentres) {
            SCOPED_TRACE(testing::Message() << "radius " << c.radius << " sideways " << c.sideways
                                            << " hole " << hole.x << ", " << hole.y);
            const Vec3 out = Vec3{hole.x, hole.y, 0}.normalized() * c.sideways;
            Rigidbody& rb =
                ball("loose" + std::to_string(k++), {hole.x, hole.y, g::surfaceDepth + 0.02f},
                     c.radius, {out.x, out.y, 1}, true);
            float deepest = -1e9f;
            for (int s = 0; s < 250; ++s) {
                stepOnce();
                const Vec3 p = rb.transform().position();
                ASSERT_LT(planeDistance(p, hole), g::holeRadius) << "step " << s;
                deepest = std::max(deepest, p.z);
            }
            const Vec3 p = rb.transform().position();
            EXPECT_GT(p.z, g::surfaceDepth + c.radius);  // below the board, on the floor
            EXPECT_LT(deepest, g::surfaceDepth + 1.0f);  // and never through it
            destroy(&rb.gameObject());
            engine.step(0);
        }
    }
}

}  // namespace
}  // namespace ts::test
