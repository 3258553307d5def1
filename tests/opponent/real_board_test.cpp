// The computer on the match scenes' own board (real holes, rims, cushions, markers and the
// racked marbles): its rays meet what it looks for at the holders' depth, and a turn played
// from the opening rack ends in a shot at something the probe hit.

#include <string>

#include "opponent/shot_planner.h"
#include "opponent_fixture.h"

namespace ts::test {
namespace {

class RealBoardTest : public OpponentTest {
  protected:
    void SetUp() override {
        layout.realBoard = true;
        build();
        frames(2);  // the rack is laid out
    }
    /// Tag of the first default-layer collider along a ray from the computer's base line.
    std::string firstTagToward(Vec2 target) {
        Vec3 from{0, kBaseLine, kDepth};
        auto hit =
            Physics::raycast(from, {target.x - from.x, target.y - from.y, 0},
                             ShotPlanner::rayLength, Physics::layerMask(ShotPlanner::rayLayer));
        return hit ? hit->collider->gameObject().tag() : "nothing";
    }
};

TEST_F(RealBoardTest, RaysAtTheHoldersDepthMeetHoleMarkersAndRackedMarbles) {
    EXPECT_EQ(firstTagToward({0.91f, 0.91f}), "robotHole");
    EXPECT_EQ(firstTagToward({-0.91f, 0.91f}), "robotHole");
    EXPECT_EQ(firstTagToward({0.91f, -0.91f}), "robotHole");
    EXPECT_EQ(firstTagToward({0, 0}), "Type2");
}

TEST_F(RealBoardTest, ATurnFromTheOpeningRackEndsInAShotTowardWhatTheProbeHit) {
    play();
    int k = framesUntilStopped(int(5.1f * 60));
    ASSERT_GT(k, 0);
    Vec3 pointA = robot->mousePointA->transform().position();
    Vec3 striker = strikerBody().transform().position();
    for (int n = 0; n < 60 && !fired(); ++n) frames(1);
    ASSERT_TRUE(fired());
    Vec3 v = strikerRb().velocity();
    Vec2 flight{v.x, v.y}, toward{pointA.x - striker.x, pointA.y - striker.y};
    EXPECT_NEAR(flight.x / flight.length(), toward.x / toward.length(), 1e-3f);
    EXPECT_NEAR(flight.y / flight.length(), toward.y / toward.length(), 1e-3f);
}

}  // namespace
}  // namespace ts::test
