// The computer opponent: its sweep, its probes, when it fires and with what aim.

#include <cmath>

#include "base/timer.h"
#include "opponent/shot_planner.h"
#include "opponent_fixture.h"

namespace ts::test {
namespace {

constexpr float kFrame = 1.0f / 60;

Vec2 planar(Vec3 v) {
    return {v.x, v.y};
}
Vec2 unit(Vec2 v) {
    return v * (1 / v.length());
}

void expectAlong(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    Vec2 a = unit(actual), e = unit(expected);
    EXPECT_NEAR(a.x, e.x, tolerance);
    EXPECT_NEAR(a.y, e.y, tolerance);
}

// --- Sweep ---------------------------------------------------------------------------------

struct TurnCase {
    float x;
    int before, after;
};

TEST_F(OpponentTest, TurnsOnlyWhenCloserThanFiveHundredthsToATurningPoint) {
    build();  // no "Type2" marble at all: nothing to probe, the sweep still runs
    play();
    std::size_t logStart = Log::lineCount();
    const TurnCase cases[] = {{0.635f, 0, 1}, {0.625f, 0, 0}, {-0.66f, 1, 0}, {-0.65f, 1, 1}};
    for (const TurnCase& c : cases) {
        holder().transform().setPosition({c.x, kBaseLine, kDepth});
        robot->isstart = c.before;
        frames(1);
        EXPECT_EQ(robot->isstart, c.after) << "from x = " << c.x;
        float step = robot->speed * kFrame;
        EXPECT_NEAR(holderX(), c.x + (c.after == 1 ? -step : step), 1e-5f) << "from x = " << c.x;
        EXPECT_NEAR(strikerBody().transform().position().x, holderX(), 1e-6f);
    }
    EXPECT_TRUE(robot->g3.empty());
    EXPECT_FALSE(robot->tempPos1);
    EXPECT_FALSE(Log::contains("error", logStart));
}

TEST_F(OpponentTest, SweepsBetweenBothTurningPointsWithoutOvershooting) {
    build();
    play();
    float lowest = 1, highest = -1;
    for (int k = 0; k < 290; ++k) {  // under five seconds: the fallback has not stopped it yet
        frames(1);
        lowest = std::min(lowest, holderX());
        highest = std::max(highest, holderX());
    }
    // It turns in the first frame that brings it closer than 0.05 to a turning point.
    const float step = robot->speed * kFrame;
    EXPECT_FALSE(robot->isstop);
    EXPECT_GT(highest, RobotPlayer::rightTurn - RobotPlayer::turnReach);
    EXPECT_LE(highest, RobotPlayer::rightTurn - RobotPlayer::turnReach + step);
    EXPECT_LT(lowest, RobotPlayer::leftTurn + RobotPlayer::turnReach);
    EXPECT_GE(lowest, RobotPlayer::leftTurn + RobotPlayer::turnReach - step);
}

// --- Probes --------------------------------------------------------------------------------

// A marble straight below x = 0.3 with a hole marker behind it: only a striker near x = 0.3
// sees the marker through the marble.
void markerBehindMarbleAtPointThree(BoardLayout& layout) {
    layout.type2 = {{0.3f, 0.45f}};
    layout.holeMarkers = {{0.3f, 0.1f}};
}

TEST_F(OpponentTest, ProbeThroughAMarbleIntoAHoleMarkerStopsAndFiresTwoSecondsLaterFromThere) {
    markerBehindMarbleAtPointThree(layout);
    build();
    play();
    int k = framesUntilStopped(120);
    ASSERT_GT(k, 1) << "the marker is out of sight from x = 0";
    const float stoppedAt = holderX();
    EXPECT_GT(stoppedAt, 0.2f);
    EXPECT_LT(stoppedAt, 0.36f);
    const Vec3 pointA = robot->mousePointA->transform().position();
    EXPECT_NEAR(Vec3::distance(pointA, {0.3f, 0.45f, kDepth}), 0.055f, 1e-3f)
        << "point A on the marble";
    EXPECT_TRUE(sprite(robot->arrow).enabled());
    EXPECT_TRUE(sprite(robot->circle).enabled());

    frames(119);
    EXPECT_FALSE(fired());
    EXPECT_TRUE(robot->isup);
    EXPECT_FLOAT_EQ(holderX(), stoppedAt);
    frames(1);
    ASSERT_TRUE(fired());
    EXPECT_FALSE(robot->isup);
    EXPECT_FALSE(sprite(robot->arrow).enabled());
    EXPECT_FALSE(strikerBehaviour().aimable);
    EXPECT_FALSE(strikerBody().getComponent<Collider>()->isTrigger());
    expectAlong(planar(strikerRb().velocity()), planar(pointA) - Vec2{stoppedAt, kBaseLine});
    EXPECT_NEAR(strikerRb().velocity().length() * strikerMass(), robot->shootpower, 0.05f);
    EXPECT_TRUE(gm->clocksStopped);
    EXPECT_FALSE(gm->placing);
    EXPECT_FALSE(gm->settleCheckRunning);
    frames(60);
    EXPECT_TRUE(gm->settleCheckRunning) << "one second after the release";
}

TEST_F(OpponentTest, ProbeWhoseFirstSegmentHitsAMarkerStopsAtOnceAndAimsAtThatHit) {
    layout.type2 = {{-0.2f, 0.1f}};
    layout.holeMarkers = {{-0.1f, 0.47f}};  // on the line from the striker to the marble
    build();
    play();
    ASSERT_EQ(framesUntilStopped(1), 1);
    Vec3 pointA = robot->mousePointA->transform().position();
    EXPECT_LT(std::fabs(pointA.x + 0.1f), 0.065f) << "point A on the marker";
    EXPECT_LT(std::fabs(pointA.y - 0.47f), 0.065f) << "point A on the marker";
    frames(120);
    ASSERT_TRUE(fired());
    expectAlong(planar(strikerRb().velocity()),
                planar(pointA - strikerBody().transform().position()));
}

TEST_F(OpponentTest, TwoMarkersInOneProbeFireOnlyOneShot) {
    layout.type2 = {{0, 0.1f}};
    layout.holeMarkers = {{0, 0.62f}, {0, 0.35f}};
    build();
    play();
    ASSERT_EQ(framesUntilStopped(1), 1);
    frames(120);
    ASSERT_TRUE(fired());
    // A second release in the same frame would have added a second impulse.
    EXPECT_NEAR(strikerRb().velocity().length() * strikerMass(), robot->shootpower, 0.05f);
    EXPECT_FALSE(robot->isup);
}

TEST_F(OpponentTest, NoProbeWhileTheStrikerOverlapsAMarbleButTheSweepGoesOn) {
    layout.type1 = {{0, kBaseLine}};  // under the striker
    layout.type2 = {{0, 0.45f}};
    layout.holeMarkers = {{0, 0.1f}};  // straight behind the target: a free striker stops at once
    build();
    frames(3);  // physics reports the overlap
    ASSERT_TRUE(strikerBehaviour().overMarble);
    // Point A rides on the striker body: a probe would move it relative to the body.
    const Vec3 pointA = robot->mousePointA->transform().localPosition();
    play();
    for (int k = 0; k < 8; ++k) {
        float before = holderX();
        frames(1);
        ASSERT_TRUE(strikerBehaviour().overMarble);
        EXPECT_FALSE(robot->isstop);
        EXPECT_GT(holderX(), before);
        EXPECT_EQ(robot->mousePointA->transform().localPosition(), pointA);
        EXPECT_FALSE(robot->arrow->activeSelf());
        EXPECT_FALSE(robot->circle->activeSelf());
    }
}

TEST_F(OpponentTest, WithoutTheOverlapTheSameBoardStopsInTheFirstFrame) {
    layout.type2 = {{0, 0.45f}};
    layout.holeMarkers = {{0, 0.1f}};
    build();
    frames(3);
    ASSERT_FALSE(strikerBehaviour().overMarble);
    play();
    EXPECT_EQ(framesUntilStopped(1), 1);
    EXPECT_TRUE(robot->arrow->activeSelf());
}

// --- Fallback ------------------------------------------------------------------------------

TEST_F(OpponentTest, FallbackStopsAfterFiveSecondsOfSlidingAndFiresHalfASecondLater) {
    layout.type2 = {{-0.5f, 0.2f}};  // always hit, never a marker behind it
    build();
    play();
    frames(1);
    const double began = Time::time();
    double stoppedAfter = -1, firedAfter = -1;
    for (int k = 0; k < 400 && firedAfter < 0; ++k) {
        if (stoppedAfter < 0 && robot->isstop) stoppedAfter = Time::time() - began;
        if (fired()) firedAfter = Time::time() - began;
        if (firedAfter < 0) frames(1);
    }
    ASSERT_GE(firedAfter, 0);
    EXPECT_GE(stoppedAfter, 5.0 - 1e-6);
    EXPECT_LT(stoppedAfter, 5.0 + 1.5 * kFrame);
    EXPECT_GE(firedAfter, 5.5 - 1e-6);
    EXPECT_LT(firedAfter, 5.5 + 2.5 * kFrame);
    // Point A is the last probe's hit, carried along by the one step the holder took after it.
    Vec3 pointA = robot->mousePointA->transform().position();
    EXPECT_NEAR(Vec3::distance(pointA, {-0.5f, 0.2f, kDepth}), 0.055f,
                robot->speed * kFrame + 1e-3f);
    expectAlong(planar(strikerRb().velocity()),
                planar(pointA - strikerBody().transform().position()), 5e-3f);
}

TEST_F(OpponentTest, ChecksLeftFromTheLastSweepDoNotCutTheNextSweepShort) {
    markerBehindMarbleAtPointThree(layout);
    build();
    play();
    ASSERT_GT(framesUntilStopped(120), 0);
    frames(120);
    ASSERT_TRUE(fired());
    frames(60);

    // The computer shoots again: its next turn begins three seconds after the last probe, while
    // that sweep's fallback checks are still pending. Nothing on the board makes a shot now.
    for (GameObject* marker : GameObject::findGameObjectsWithTag("robotHole")) destroy(marker);
    frames(1);
    strikerRb().setVelocity({});
    strikerBody().transform().setLocalPosition({});
    strikerBody().getComponent<Collider>()->setIsTrigger(true);
    strikerBehaviour().aimable = true;
    robot->isstop = false;
    const double began = Time::time();
    while (!robot->isstop && Time::time() - began < 6) frames(1);
    EXPECT_GE(Time::time() - began, 5.0 - 1e-6) << "stopped by a check of the previous sweep";
}

TEST_F(OpponentTest, RandomShotStopsASweepAfterTwoSecondsAndFiresTwoSecondsLater) {
    layout.type2 = {{-0.5f, 0.2f}};
    build();
    play();
    frames(1);
    robot->RandomShot();
    frames(119);
    EXPECT_FALSE(robot->isstop);
    frames(1);
    EXPECT_TRUE(robot->isstop);
    EXPECT_TRUE(sprite(robot->arrow).enabled());
    frames(119);
    EXPECT_FALSE(fired());
    frames(1);
    EXPECT_TRUE(fired());
}

// --- Aim -----------------------------------------------------------------------------------

struct AimCase {
    Vec2 pointA;
    float distance;
    bool green;
    float force, power, safeSpace;
    Vec3 pointB, direction;
    float scale;
};

class RobotAimTest : public OpponentTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(RobotAimTest, AimsAwayFromPointAWithTheComputersPowerRule) {
    const AimCase& c = GetParam();
    layout.holderX = 0.2f;
    build();
    robot->isstop = true;  // preparing: no sweep, aim every frame
    robot->mousePointA->transform().setPosition({c.pointA.x, c.pointA.y, kDepth});
    play();
    frames(2);
    EXPECT_NEAR(robot->currentDistance, c.distance, 1e-3f);
    EXPECT_NEAR(robot->safeSpace, c.safeSpace, 1e-3f);
    EXPECT_EQ(sprite(robot->arrow).color, c.green ? (Color{0, 1, 0, 1}) : (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(robot->strikerforce, c.force);
    EXPECT_NEAR(robot->shootpower, c.power, 0.01f);
    EXPECT_TRUE(robot->isup);
    Vec3 b = robot->mousePointB->transform().position();
    EXPECT_NEAR(b.x, c.pointB.x, 1e-3f);
    EXPECT_NEAR(b.y, c.pointB.y, 1e-3f);
    EXPECT_NEAR(b.z, c.pointB.z, 1e-5f);
    EXPECT_NEAR(robot->shootDirection.x, c.direction.x, 2e-3f);
    EXPECT_NEAR(robot->shootDirection.y, c.direction.y, 2e-3f);
    EXPECT_NEAR(robot->shootDirection.z, c.direction.z, 2e-3f);
    for (const Ref<GameObject>* visual : {&robot->arrow, &robot->circle}) {
        Vec3 s = (*visual)->transform().localScale();
        EXPECT_NEAR(s.x, c.scale, 2e-3f);
        EXPECT_NEAR(s.y, c.scale, 2e-3f);
        EXPECT_FLOAT_EQ(s.z, 0.001f);
    }
    // The arrow picture points along +x at rest; turned, it lies along the shot.
    Vec3 striker = strikerBody().transform().position();
    expectAlong(planar(robot->arrow->transform().right()), c.pointA - planar(striker), 2e-3f);
    EXPECT_FLOAT_EQ(robot->arrow->transform().position().z, robot->strikerZPos);

    robot->MouseUp();
    Vec3 impulse = strikerRb().velocity() * strikerMass();
    Vec3 expected = -c.direction * c.power;
    EXPECT_NEAR(impulse.x, expected.x, 0.02f);
    EXPECT_NEAR(impulse.y, expected.y, 0.02f);
    EXPECT_FALSE(robot->isup);
}

INSTANTIATE_TEST_SUITE_P(Pulls, RobotAimTest,
                         ::testing::Values(
                             // The worked example: point A 0.51 away, within range.
                             AimCase{{0.1f, 0.341f},
                                     0.5099f,
                                     true,
                                     24,
                                     12.238f,
                                     0.5099f,
                                     {0.3f, 1.341f, -0.835f},
                                     {0.1961f, 0.9802f, 0.0176f},
                                     1.442f},
                             // Beyond range: clamped, red, the weaker factor.
                             AimCase{{0.2f, 0.141f},
                                     0.7f,
                                     false,
                                     19,
                                     11.4f,
                                     0.6f,
                                     {0.2f, 1.541f, -0.835f},
                                     {0, 0.99992f, 0.01286f},
                                     1.6654f}));

TEST_F(OpponentTest, AFiringTaskWithoutAnArmedShotFiresNothing) {
    layout.type2 = {{0, 0.45f}};
    layout.holeMarkers = {{0, 0.1f}};
    build();
    play();
    strikerBehaviour().aimable = false;  // no aiming frame can run
    ASSERT_EQ(framesUntilStopped(1), 1);
    frames(130);
    EXPECT_FALSE(fired());
    EXPECT_FALSE(robot->isup);
    EXPECT_TRUE(robot->isstop);
    EXPECT_FALSE(gm->clocksStopped) << "the turn timer keeps running";
}

}  // namespace
}  // namespace ts::test
