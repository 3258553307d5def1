// Contact and trigger events: who gets them, when, and which way the normal points.

#include "physics_fixture.h"

namespace ts::test {
namespace {

using Events = PhysicsTest;

TEST_F(Events, BodyCrossingTriggerGetsEnterOneStayPerStepAndExitOnBothSides) {
    BoxCollider& zone = box("zone", {0.5f, 0, 0}, {0.3f, 0.3f, 0.3f}, true);
    Rigidbody& rb = ball("ball", {0, 0, 0}, 0.05f, {2, 0, 0});
    EventRecorder& zoneLog = record(zone.gameObject());
    EventRecorder& ballLog = record(rb.gameObject());

    steps(40);  // 0.8 s: the ball crosses the zone (x from 0.35 to 0.65 ± radius) and leaves it

    for (EventRecorder* log : {&zoneLog, &ballLog}) {
        ASSERT_EQ(log->count("enter"), 1);
        ASSERT_EQ(log->count("exit"), 1);
        int enter = log->first("enter")->step;
        int exit = log->first("exit")->step;
        // One stay in every step strictly between enter and exit, and none outside.
        EXPECT_EQ(log->count("stay"), exit - enter - 1);
        for (const auto& e : log->entries)
            if (e.kind == "stay") {
                EXPECT_TRUE(e.step > enter && e.step < exit);
            }
        EXPECT_EQ(log->count("hit"), 0);
    }
    EXPECT_EQ(zoneLog.first("enter")->other, "ball");
    EXPECT_EQ(ballLog.first("enter")->other, "zone");
    // Overlap lasts about (0.3 + 2 * 0.05) / 2 = 0.2 s, i.e. ten steps.
    int inside = zoneLog.first("exit")->step - zoneLog.first("enter")->step;
    EXPECT_GE(inside, 9);
    EXPECT_LE(inside, 11);
    EXPECT_GT(rb.transform().position().x, 0.8f);  // a trigger blocks nothing
}

TEST_F(Events, WallContactNormalPointsAtTheReceiverAndCarriesApproachSpeed) {
    BoxCollider& wall = box("wall", {1, 0, 0}, {0.1f, 1, 1});
    Rigidbody& rb = ball("ball", {0, 0, 0}, 0.055f, {3, 0, 0});
    EventRecorder& wallLog = record(wall.gameObject());
    EventRecorder& ballLog = record(rb.gameObject());

    steps(30);

    ASSERT_EQ(ballLog.hits.size(), 1u);
    ASSERT_EQ(wallLog.hits.size(), 1u);
    const Collision& seenByBall = ballLog.hits[0];
    const Collision& seenByWall = wallLog.hits[0];
    EXPECT_EQ(seenByBall.gameObject, &wall.gameObject());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByWall.rigidbody, &rb);
    ASSERT_GE(seenByBall.contactCount(), 1);
    ASSERT_GE(seenByWall.contactCount(), 1);
    // From the wall toward the ball: -x. The wall sees the mirror image.
    EXPECT_NEAR(seenByBall.contact(0).normal.x, -1, 1e-3);
    EXPECT_NEAR(seenByWall.contact(0).normal.x, 1, 1e-3);
    EXPECT_NEAR(seenByBall.contact(0).point.x, 0.95f, 0.01f);
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 3, 1e-3);
    EXPECT_NEAR(seenByWall.relativeVelocity.x, -3, 1e-3);
    EXPECT_NEAR(seenByBall.relativeVelocity.length(), 3, 1e-3);
}

TEST_F(Events, BallOnBallContactReportsTheSpeedOfApproach) {
    Rigidbody& striker = ball("striker", {0, 0, 0}, 0.075f, {0, 4, 0});
    Rigidbody& marble = ball("marble", {0, 0.5f, 0}, 0.055f);
    EventRecorder& strikerLog = record(striker.gameObject());
    EventRecorder& marbleLog = record(marble.gameObject());

    steps(20);

    ASSERT_EQ(strikerLog.hits.size(), 1u);
    ASSERT_EQ(marbleLog.hits.size(), 1u);
    EXPECT_NEAR(strikerLog.hits[0].relativeVelocity.y, 4, 1e-3);
    EXPECT_NEAR(marbleLog.hits[0].relativeVelocity.y, -4, 1e-3);
    EXPECT_NEAR(strikerLog.hits[0].contact(0).normal.y, -1,
                1e-3);  // from the marble toward the striker
    EXPECT_NEAR(marbleLog.hits[0].contact(0).normal.y, 1, 1e-3);
    EXPECT_GT(marble.velocity().y, 1);  // the marble was knocked on
}

TEST_F(Events, RestingContactBeginsOnce) {
    // A ball pressed onto the floor by gravity for two seconds: one begin, however long it rests.
    box("floor", {0, 0, 0.1f}, {2, 2, 0.1f});
    Rigidbody& rb = ball("ball", {0, 0, 0}, 0.05f, {}, true);
    EventRecorder& log = record(rb.gameObject());
    steps(100);
    EXPECT_EQ(log.count("hit"), 1);
    EXPECT_NEAR(rb.transform().position().z, 0.05f - 0.05f + 0.0f, 0.005f);
}

TEST_F(Events, ObjectLeavingTheWorldInsideATriggerGivesExitToTheOtherParty) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (Case c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        BoxCollider& zone = box("zone", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
        Rigidbody& rb = ball("ball", {0, 0, 0}, 0.05f);
        EventRecorder& zoneLog = record(zone.gameObject());
        EventRecorder& ballLog = record(rb.gameObject());
        steps(3);
        ASSERT_EQ(zoneLog.count("enter"), 1);

        if (c.destroy) {
            destroy(&rb.gameObject());
        } else {
            rb.gameObject().setActive(false);
        }
        ASSERT_EQ(zoneLog.count("exit"), c.destroy ? 0 : 1);  // destruction happens at frame end
        int staysBefore = zoneLog.count("stay");
        int ballEntries = int(ballLog.entries.size());
        steps(3);
        EXPECT_EQ(zoneLog.count("exit"), 1);
        EXPECT_EQ(zoneLog.first("exit")->other, "ball");
        EXPECT_LE(zoneLog.count("stay"), staysBefore + (c.destroy ? 1 : 0));
        if (!c.destroy) {
            EXPECT_EQ(int(ballLog.entries.size()), ballEntries);  // the leaving party hears nothing
        }
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

TEST_F(Events, EventsReachBehavioursOnTheBodyObjectOfAChildCollider) {
    GameObject& holder = GameObject::create("holder");
    auto& rb = holder.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({2, 0, 0});
    GameObject& part = GameObject::create("part", &holder);
    part.transform().setLocalPosition({0.1f, 0, 0});
    part.addComponent<SphereCollider>(0.05f);
    EventRecorder& bodyLog = record(holder);
    EventRecorder& partLog = record(part);
    box("wall", {1, 0, 0}, {0.1f, 1, 1});
    steps(30);
    EXPECT_EQ(bodyLog.count("hit"), 1);
    EXPECT_EQ(partLog.count("hit"), 1);
    EXPECT_LT(holder.transform().position().x,
              0.85f - 0.05f + 0.01f);  // stopped by the offset part
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

/// Appends its object's name to a shared list when it hears a trigger enter.
struct EnterOrder : Behaviour {
    std::vector<std::string>* heard = nullptr;
    void onTriggerEnter(Collider&) override { heard->push_back(gameObject().name()); }
};

// The volume is registered before the body (as a board's volumes are), yet the body hears of
// entering first, so what the volume does to the body is not undone by the body's own handler.
TEST_F(PhysicsTest, ABodyEnteringAVolumeHearsItBeforeTheVolume) {
    std::vector<std::string> heard;
    BoxCollider& volume = box("volume", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true);
    volume.gameObject().addComponent<EnterOrder>().heard = &heard;
    Rigidbody& body = ball("body", {-0.5f, 0, 0}, 0.05f, {5, 0, 0});
    body.gameObject().addComponent<EnterOrder>().heard = &heard;
    steps(10);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "body");
    EXPECT_EQ(heard[1], "volume");
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

/// Keeps where its body stood at each trigger enter.
struct EnterPlaces : Behaviour {
    std::vector<Vec3> at;
    void onTriggerEnter(Collider&) override { at.push_back(transform().position()); }
};

// Thin volumes across a ball's path, crossed within one step at the faster speeds: each is
// entered once, with the ball held where it first touched it, and the ball goes on through.
TEST_F(PhysicsTest, FastBallEntersEveryThinVolumeItCrossesWithinAStep) {
    struct Case {
        float speed;  // units per second; a step moves the ball speed / 50
    };
    constexpr float kRadius = 0.05f, kHalfThickness = 0.006f;
    const float volumesAt[] = {0.5f, 0.8f};
    for (Case c : {Case{1}, Case{6}, Case{20}, Case{80}}) {
        SCOPED_TRACE(c.speed);
        std::vector<EventRecorder*> volumeLogs;
        for (float x : volumesAt)
            volumeLogs.push_back(&record(
                box("volume", {x, 0, 0}, {2 * kHalfThickness, 0.2f, 0.2f}, true).gameObject()));
        Rigidbody& rb = ball("ball", {0, 0.03f, 0}, kRadius, {c.speed, 0, 0});
        EventRecorder& ballLog = record(rb.gameObject());
        auto& places = rb.gameObject().addComponent<EnterPlaces>();

        for (int k = 0; k < 400 && rb.transform().position().x < 1.5f; ++k) stepOnce();

        for (EventRecorder* log : volumeLogs) {
            EXPECT_EQ(log->count("enter"), 1);
            EXPECT_EQ(log->count("exit"), 1);
        }
        EXPECT_EQ(ballLog.count("enter"), 2);
        ASSERT_EQ(places.at.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            // Inside or touching: its centre within reach of the volume's face.
            EXPECT_LE(std::abs(places.at[k].x - volumesAt[k]), kHalfThickness + kRadius + 1e-4f);
            EXPECT_NEAR(places.at[k].y, 0.03f, 1e-5f);
        }
        EXPECT_GT(rb.transform().position().x, 1.5f);  // held, never stopped
        EXPECT_NEAR(rb.velocity().x, c.speed, 1e-3f * c.speed);
        engine.clearWorld();
        GameObject::create("counter").addComponent<StepCounter>().counter = &step;
    }
}

// A ball whose path only passes beside a volume is not caught by it.
TEST_F(PhysicsTest, FastBallPassingBesideAVolumeDoesNotEnterIt) {
    EventRecorder& log =
        record(box("volume", {0.5f, 0, 0}, {0.012f, 0.2f, 0.2f}, true).gameObject());
    Rigidbody& rb = ball("ball", {0, 0.16f, 0}, 0.05f, {40, 0, 0});
    steps(5);
    EXPECT_EQ(log.count("enter"), 0);
    EXPECT_GT(rb.transform().position().x, 1.5f);
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

// A step's contact begins are delivered before its trigger events, whatever order the pairs
// were found in: a hole that stops a body in the step it also met a cushion has the last word.
// The ball here touches the wall and, bounced straight back, crosses a thin volume behind it
// within the same step.
TEST_F(PhysicsTest, ContactBeginsOfAStepComeBeforeItsTriggerEvents) {
    BoxCollider& wall = box("wall", {0.11f, 0, 0}, {0.1f, 1, 1});
    wall.material().bounciness = 1;
    BoxCollider& volume = box("volume", {-0.2f, 0, 0}, {0.012f, 0.3f, 0.3f}, true);
    Rigidbody& rb = ball("ball", {0, 0, 0}, 0.05f, {20, 0, 0});
    rb.gameObject().getComponent<Collider>()->material().bounciness = 1;
    EventRecorder& log = record(rb.gameObject());
    for (int k = 0; k < 3 && log.entries.size() < 2; ++k) stepOnce();
    ASSERT_GE(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].kind, "hit");
    EXPECT_EQ(log.entries[0].other, wall.gameObject().name());
    EXPECT_EQ(log.entries[1].kind, "enter");
    EXPECT_EQ(log.entries[1].other, volume.gameObject().name());
    EXPECT_EQ(log.entries[0].step, log.entries[1].step);
}

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

// A sleeping body is not tested against what stands still around it, yet a volume moved onto
// it by code still reaches it, and then hears it every step while it sleeps there.
TEST_F(PhysicsTest, AVolumeMovedOntoASleepingBodyReachesIt) {
    Rigidbody& rb = ball("sleeper", {0, 0, 0}, 0.05f);
    GameObject& zone = box("zone", {3, 0, 0}, {0.3f, 0.3f, 0.3f}, true).gameObject();
    steps(2);
    rb.sleep();
    steps(2);
    zone.transform().setPosition({0, 0, 0});
    EventRecorder& zoneLog = record(zone);
    EventRecorder& ballLog = record(rb.gameObject());
    steps(5);
    ASSERT_TRUE(rb.isSleeping());
    for (EventRecorder* log : {&zoneLog, &ballLog}) {
        EXPECT_EQ(log->count("enter"), 1);
        EXPECT_EQ(log->count("stay"), 4);
        EXPECT_EQ(log->count("exit"), 0);
    }
}

}  // namespace
}  // namespace ts::test
