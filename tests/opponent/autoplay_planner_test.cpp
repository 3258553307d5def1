// Player 1's autoplay planner: it finds the computer's kind of shot for player 1's set, and the
// finger it plans gives that shot through the real touch aiming component.

#include "opponent/autoplay_planner.h"

#include <algorithm>
#include <cmath>

#include "opponent_fixture.h"

namespace ts::test {
namespace {

class AutoplayPlannerTest : public OpponentTest {
  protected:
    GameObject& holder1() { return *gm->striker1; }
    strikerArea& aiming() { return *holder1().getComponent<strikerArea>(); }
    Rigidbody& striker1Rb() { return *holder1().child(1)->getComponent<Rigidbody>(); }

    /// Does what the finger would: the slider puts the holder at baseX, the follower puts point
    /// A under the finger, then one drag step and the release.
    void shootWithFinger(const FingerShot& shot) {
        holder1().transform().setPosition({shot.baseX, -kBaseLine, kDepth});
        aiming().mousePointA->transform().setPosition(shot.pull.pull);
        aiming().onPointerDrag();
        ASSERT_TRUE(aiming().isup);
        aiming().onPointerUp();
    }
};

TEST_F(AutoplayPlannerTest, FindsTheBaseLinePositionFromWhichAMarbleGoesIntoAHoleMarker) {
    layout.playerOne = true;
    layout.type1 = {{0.3f, -0.45f}};
    layout.holeMarkers = {{0.3f, -0.1f}};
    build();
    gm->isGameStop = true;
    frames(1);

    FingerShot shot = AutoplayPlanner::plan(holder1());
    ASSERT_TRUE(shot.reachesHole);
    EXPECT_GT(shot.baseX, 0.22f);
    EXPECT_LT(shot.baseX, 0.38f);
    EXPECT_NEAR(Vec3::distance(shot.aimPoint, {0.3f, -0.45f, kDepth}), 0.055f, 2e-3f);
    EXPECT_EQ(shot.pull.press, (Vec3{shot.baseX, -kBaseLine, kDepth}));

    shootWithFinger(shot);
    EXPECT_NEAR(aiming().shootpower, shot.power, 1e-3f);
    EXPECT_FLOAT_EQ(aiming().strikerforce, strikerArea::inRangeForce);
    Vec3 v = striker1Rb().velocity();
    Vec2 towardAim{shot.aimPoint.x - shot.baseX, shot.aimPoint.y + kBaseLine};
    Vec2 flight{v.x, v.y};
    EXPECT_NEAR(flight.x / flight.length(), towardAim.x / towardAim.length(), 1e-3f);
    EXPECT_NEAR(flight.y / flight.length(), towardAim.y / towardAim.length(), 1e-3f);
}

TEST_F(AutoplayPlannerTest, WithoutAHoleInSightShootsAtTheNearestMarbleFromWhereItStands) {
    layout.playerOne = true;
    layout.holderX = -0.2f;
    layout.type1 = {{0.5f, 0.3f}, {-0.3f, -0.2f}};
    build();
    gm->isGameStop = true;
    frames(1);

    FingerShot shot = AutoplayPlanner::plan(holder1());
    EXPECT_FALSE(shot.reachesHole);
    EXPECT_FLOAT_EQ(shot.baseX, -0.2f);
    EXPECT_NEAR(shot.aimPoint.x, -0.3f, 1e-6f);
    EXPECT_NEAR(shot.aimPoint.y, -0.2f, 1e-6f);
    // Far beyond the computer's longest pull: its weaker rule, and still an armed finger pull.
    EXPECT_NEAR(shot.power, 11.4f, 1e-4f);
    shootWithFinger(shot);
    EXPECT_NEAR(aiming().shootpower, 11.4f, 1e-3f);
}

TEST(AutoplayPositions, StartWhereTheHolderStandsAndSpreadNearestFirstOverTheBaseLine) {
    std::vector<float> xs = AutoplayPlanner::positionsFrom(0.1f, 0.025f);
    ASSERT_GT(xs.size(), 50u);
    EXPECT_FLOAT_EQ(xs.front(), 0.1f);
    for (std::size_t k = 2; k < xs.size(); ++k)
        EXPECT_LE(std::fabs(xs[k - 1] - 0.1f), std::fabs(xs[k] - 0.1f));
    EXPECT_FLOAT_EQ(*std::min_element(xs.begin(), xs.end()), AutoplayPlanner::leftEnd);
    EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), AutoplayPlanner::rightEnd);
}

TEST(FingerPull, ReachesTheLengthThatGivesThePowerAndNeverFallsInsideTheDeadZone) {
    const Vec3 holder{0, -0.841f, -0.844f};
    const Vec3 aim{0.3f, -0.2f, -0.844f};
    FingerPull strong = ShotPlanner::fingerPull(holder, aim, 12);
    EXPECT_NEAR(Vec3::distance(strong.pull, holder), 12.0f / 15, 1e-5f);
    EXPECT_FLOAT_EQ(strong.pull.z, -0.8f);
    FingerPull weak = ShotPlanner::fingerPull(holder, aim, 1);  // 1/15 would arm nothing
    EXPECT_NEAR(Vec3::distance(weak.pull, holder), 0.3f, 1e-5f);
    // The pull lies on the far side of the striker from the aim point.
    Vec3 away = strong.pull - holder, toward = aim - holder;
    EXPECT_NEAR(away.x * toward.y - away.y * toward.x, 0, 1e-5f);
    EXPECT_LT(away.x * toward.x + away.y * toward.y, 0);
}

}  // namespace
}  // namespace ts::test
