// Player 1's autoplay planner: it finds the computer's kind of shot for player 1's set, and the
// finger it plans gives that shot through the real touch aiming component.

#include "opponent/autoplay_planner.h"

#include <algorithm>
#include <cmath>

#include "assets/scenes/match_geometry.h"
#include "opponent_fixture.h"

namespace ts::test {
namespace {

namespace g = match_geometry;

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

TEST_F(AutoplayPlannerTest, AShotPlannedStrongerThanTheRangeStaysWithinTheHoldersRange) {
    // The computer's rule asks about 14 for a first hit this far; the shipped touch component
    // gives less within its range and would jump to full power past it.
    layout.playerOne = true;
    layout.holderX = 0.3f;
    layout.type1 = {{0.3f, -0.2f}};
    layout.holeMarkers = {{0.3f, 0.15f}};
    build();
    frames(1);

    FingerShot shot = AutoplayPlanner::plan(holder1());
    ASSERT_TRUE(shot.reachesHole);
    const float planned =
        ShotPlanner::powerFor(Vec3::distance(shot.aimPoint, shot.pull.press), AimLimits{});
    ASSERT_GT(planned, strikerArea::inRangeForce * aiming().maxDistance);
    shootWithFinger(shot);
    EXPECT_FLOAT_EQ(aiming().strikerforce, strikerArea::inRangeForce);
    EXPECT_NEAR(aiming().shootpower, shot.power, 1e-3f);
    EXPECT_LT(shot.power, planned);
}

TEST_F(AutoplayPlannerTest, WithoutAHoleInSightShootsAtTheNearestMarbleFromWhereItStands) {
    layout.playerOne = true;
    layout.holderX = -0.2f;
    layout.type1 = {{0.5f, 0.3f}, {-0.3f, -0.2f}};
    build();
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

TEST(FingerPull, GivesThePlannedPowerWithinTheAimingComponentsRange) {
    const Vec3 holder{0, -g::baseLine, g::holderDepth};
    const Vec3 aim{0.3f, -0.2f, g::holderDepth};
    FingerSettings limits;
    limits.maxDistance = 0.9f;
    struct Case {
        float power;
        float pull;  // 3D length from the holder
        float given;
    };
    const Case cases[] = {
        {12, 12.0f / 15, 12},   // within range: the pull that gives it
        {1, 0.3f, 4.5f},        // 1/15 would arm nothing: the shortest pull
        {14.4f, 0.86f, 12.9f},  // more than range gives: the strongest in range, not full
        {18, 0.94f, 18},        // full power asked: beyond the range
        {30, 0.94f, 18},        // and never more than that
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        FingerPull f = ShotPlanner::fingerPull(holder, aim, c.power, limits);
        EXPECT_NEAR(Vec3::distance(f.pull, holder), c.pull, 1e-5f);
        EXPECT_NEAR(ShotPlanner::fingerPower(f.length, limits), c.given, 1e-4f);
        EXPECT_FLOAT_EQ(f.pull.z, -0.8f);
        // The pull lies on the far side of the striker from the aim point.
        Vec3 away = f.pull - holder, toward = aim - holder;
        EXPECT_NEAR(away.x * toward.y - away.y * toward.x, 0, 1e-5f);
        EXPECT_LT(away.x * toward.x + away.y * toward.y, 0);
    }
}

}  // namespace
}  // namespace ts::test
