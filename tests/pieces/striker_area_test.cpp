// Aiming and shooting on the real "VsPlayer" scene: pull lengths at the edges of the range, the
// visuals, and the release sequence driven by the pointer.

#include "pieces/striker_area.h"

#include <cmath>

#include "assets/scenes/striker_builder.h"
#include "match/game_manager.h"
#include "match/player.h"
#include "opponent/robot_player.h"
#include "pieces/circle_rotation.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

// Checks how a pull turns into an armed shot, and how a release either fires it or drops it. The
// tests drive the aim in two ways: dragTo places point A and calls the drag handler directly,
// without an engine frame, which gives exact pull lengths; the release tests inject pointer events
// and step the engine, so input, aim, physics and match state run together. Each test starts from
// a fresh match with player 1's holder centred. The last fixture builds holders of its own and
// checks how their parts are wired.
class StrikerAreaTest : public BuiltSceneTest {
  protected:
    void SetUp() override {
        loadMatch();
        match = gameManager::instance.get();
        ASSERT_NE(match, nullptr);
        holder = match->striker1.get();
        match->player1Slider->setValue(0);  // the holder at the centre, as in the worked example
        aim = holder->getComponent<strikerArea>();
        ASSERT_NE(aim, nullptr);
    }
    Vec3 holderPos() const { return holder->transform().position(); }
    /// Puts point A at `offset` from the holder and runs one drag step.
    void dragTo(Vec3 offset) {
        aim->mousePointA->transform().setPosition(holderPos() + offset);
        aim->onPointerDrag();
    }
    SpriteRenderer& arrowSprite() const { return *aim->arrow->getComponent<SpriteRenderer>(); }
    SpriteRenderer& circleSprite() const { return *aim->circle->getComponent<SpriteRenderer>(); }

    gameManager* match = nullptr;
    GameObject* holder = nullptr;
    strikerArea* aim = nullptr;
};

TEST_F(StrikerAreaTest, PullLengthsAtTheEdgesOfTheRange) {
    struct Case {
        float pull;
        bool armed;
        float force, safeSpace;
        Color tint;
    };
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    const float full = aim->maxDistance;
    // The upper limit belongs to the range: a pull of exactly maxDistance still gets factor 15 and
    // green. Just 0.01 more switches to 20 and red, while safeSpace stays at maxDistance, so the
    // power becomes 20 * maxDistance however long the pull is. Within range, a pull of 0.5 gives
    // 15 * 0.5 = 7.5.
    const Case cases[] = {
        {0.5f, true, 15, 0.5f, green},
        {full, true, 15, full, green},
        {full + 0.01f, true, 20, full, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        dragTo({0, -c.pull, 0});
        EXPECT_EQ(aim->isup, c.armed);
        EXPECT_FLOAT_EQ(aim->strikerforce, c.force);
        EXPECT_NEAR(aim->safeSpace, c.safeSpace, 1e-4f);
        EXPECT_NEAR(aim->shootpower, c.force * c.safeSpace, 1e-3f);
        EXPECT_EQ(arrowSprite().color, c.tint);
        EXPECT_TRUE(aim->arrow->activeSelf());
    }
}

TEST_F(StrikerAreaTest, PullOfExactlyMinDistanceArmsNothingAndKeepsSafeSpace) {
    // A valid pull comes first, so the short one has something to disarm and there is an old
    // safeSpace of 0.8 to keep.
    dragTo({0, -0.8f, 0});
    ASSERT_TRUE(aim->isup);
    // The offset runs along x because the holder stands at x = 0: adding and subtracting the
    // position there loses no bits. Along y the sum with the holder's position could round to a
    // hair above or below the limit.
    dragTo({aim->minDistance, 0, 0});  // exactly minDistance in float arithmetic
    EXPECT_FALSE(aim->isup);
    EXPECT_FLOAT_EQ(aim->strikerforce, 0);
    EXPECT_FLOAT_EQ(aim->shootpower, 0);
    EXPECT_NEAR(aim->safeSpace, 0.8f, 1e-5f);
    EXPECT_FALSE(arrowSprite().enabled());
    EXPECT_FALSE(circleSprite().enabled());

    const Vec3 before = match->striker1->child(1)->getComponent<Rigidbody>()->velocity();
    // A release without an armed shot must leave the turn as it was: still placing, clocks
    // running, striker untouched.
    aim->onPointerUp();
    EXPECT_TRUE(match->placing);
    EXPECT_FALSE(match->clocksStopped);
    EXPECT_EQ(match->striker1->child(1)->getComponent<Rigidbody>()->velocity(), before);
}

// The short pull hides both visuals. Going straight past the range arms a full-power shot and
// brings the circle back, but not the arrow.
TEST_F(StrikerAreaTest, JumpFromInsideMinToBeyondMaxLeavesTheArrowHidden) {
    dragTo({0, -0.1f, 0});
    dragTo({0, -(aim->maxDistance + 0.5f), 0});
    EXPECT_TRUE(aim->isup);
    EXPECT_FLOAT_EQ(aim->shootpower, 20 * aim->maxDistance);
    EXPECT_FALSE(arrowSprite().enabled());
    EXPECT_TRUE(circleSprite().enabled());
}

TEST_F(StrikerAreaTest, AnOffsetPullMirrorsPointBAndScalesArrowAndCircle) {
    // Point A at (0.3, -1.241, -0.8) with the holder at (0, -0.841, -0.844). The arrow turns
    // toward the point B of the frame before, so the second frame at a place shows its angle.
    dragTo({0.3f, -0.4f, 0.044f});
    // The length includes depth: sqrt(0.3² + 0.4² + 0.044²) = 0.5019, and 15 times that is 7.53.
    // Point B is point A mirrored through the holder, x = -0.3 and y = -0.841 + 0.4 = -0.441, but
    // its z is set to strikerZPos, not mirrored. The arrow's angle is that of (-0.3, 0.4), which
    // is 126.87 degrees.
    dragTo({0.3f, -0.4f, 0.044f});
    EXPECT_NEAR(aim->currentDistance, 0.5019f, 1e-3f);
    EXPECT_NEAR(aim->shootpower, 7.53f, 0.01f);
    const Vec3 b = aim->mousePointB->transform().position();
    EXPECT_NEAR(b.x, -0.3f, 1e-3f);
    EXPECT_NEAR(b.y, -0.441f, 1e-3f);
    EXPECT_FLOAT_EQ(b.z, aim->strikerZPos);
    const Vec3 arrowScale = aim->arrow->transform().localScale();
    EXPECT_NEAR(arrowScale.x, 1.42f, 0.01f);
    EXPECT_NEAR(aim->circle->transform().localScale().x, 1.78f, 0.01f);
    EXPECT_NEAR(aim->arrow->transform().eulerAngles().z, 126.87f, 0.1f);
}

TEST_F(StrikerAreaTest, ReleaseByPointerShootsAndReportsOneSecondLater) {
    engine.runSeconds(0.5);
    const Vec3 from = holderPos();
    const Vec3 pullTo = from + Vec3{0.2f, -0.6f, 0};
    inject.pointerDown(screenOf(from));
    engine.step();
    // Two frames follow the move because the drag step of the first can still measure the place
    // point A had before it.
    inject.pointerMove(screenOf(pullTo));
    engine.step();
    engine.step();
    ASSERT_TRUE(aim->isup);
    // Power and direction are copied before the release, so the checks below don't depend on what
    // it leaves in the aim.
    const float power = aim->shootpower;
    const Vec3 dir = aim->shootDirection;

    inject.pointerUp(screenOf(pullTo));
    // 0.125 is exact in binary, so eight such frames add up to one second without rounding, and
    // the check can name the very frame in which the report comes.
    engine.step(0.125);
    Rigidbody& striker = *match->striker1->child(1)->getComponent<Rigidbody>();
    EXPECT_FALSE(aim->isup);
    EXPECT_FALSE(match->placing);
    EXPECT_TRUE(match->clocksStopped);
    EXPECT_FALSE(match->striker1->child(1)->getComponent<Collider>()->isTrigger());
    EXPECT_EQ(striker.constraints(), RigidbodyConstraints::FreezePositionZ);
    EXPECT_EQ(aim->arrow->transform().localScale(), Vec3{});
    // The striker flies away from the finger with impulse / mass.
    const Vec3 v = striker.velocity();
    // shootDirection points toward the finger, hence the minus sign. The bound is only half of
    // power / mass because the velocity is read after a whole long step, in which physics may
    // already have slowed the striker.
    EXPECT_GT(Vec3::dot(v, -dir), 0.5f * power / striker.mass());
    // The release also frees the marbles of both colours: they become solid, fall under gravity
    // and are held only in z, so the striker can push them.
    for (const char* tag : {"Type1", "Type2"})
        for (GameObject* marble : GameObject::findGameObjectsWithTag(tag)) {
            EXPECT_FALSE(marble->getComponent<Collider>()->isTrigger());
            EXPECT_TRUE(marble->getComponent<Rigidbody>()->useGravity());
            EXPECT_EQ(marble->getComponent<Rigidbody>()->constraints(),
                      RigidbodyConstraints::FreezePositionZ);
        }

    // Seven more frames of 0.125 s make 0.875 s after the release; the eighth makes one second.
    EXPECT_FALSE(match->settleCheckRunning);
    for (int frame = 0; frame < 7; ++frame) engine.step(0.125);
    EXPECT_FALSE(match->settleCheckRunning);
    engine.step(0.125);
    EXPECT_TRUE(match->settleCheckRunning);
}

TEST_F(StrikerAreaTest, AFingerLiftedBackOnTheStrikerFiresNothingHoweverSoonItLifts) {
    engine.runSeconds(0.5);
    const Vec3 from = holderPos();
    inject.pointerDown(screenOf(from));
    engine.step();
    inject.pointerMove(screenOf(from + Vec3{0, -(aim->maxDistance + 0.2f), 0}));
    engine.step();
    engine.step();
    ASSERT_TRUE(aim->isup);
    // Back on the striker and lifted in the very next frame: the drag step of the move still
    // measured the full pull.
    inject.pointerMove(screenOf(from));
    engine.step();
    // The release has to judge the pull by where the finger is now. Relying on the last drag step
    // would fire a full-power shot here.
    inject.pointerUp(screenOf(from));
    engine.step();
    EXPECT_FALSE(aim->isup);
    EXPECT_TRUE(match->placing);
    EXPECT_FALSE(match->clocksStopped);
    EXPECT_EQ(match->striker1->child(1)->getComponent<Rigidbody>()->velocity(), Vec3{});
}

// The order matters: resetAim is called once the match is over, and must then leave the holder's
// collider off so that no new press can start an aim. Point A goes to the world origin, not back
// to the holder.
TEST_F(StrikerAreaTest, ResetAfterTheMatchEndedDisablesTheTouchArea) {
    match->matchOver();
    aim->resetAim();
    EXPECT_FALSE(holder->getComponent<Collider>()->enabled());
    EXPECT_FALSE(aim->arrow->activeSelf());
    EXPECT_EQ(aim->mousePointA->transform().position(), Vec3{});
}

class HolderPartsTest : public BuiltSceneTest {};

TEST_F(HolderPartsTest, EachHolderKeepsItsPartsWhateverTheOrderOfItsChildren) {
    for (bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "computer" : "person");
        const HolderDef def{"Holder", -0.5f, strikerSkinMaterial(0), true};
        GameObject& holder = computer ? buildComputerHolder(def) : buildHumanHolder(def);
        // A builder that puts the marker last shifts every other child down by one.
        GameObject* marker = holder.findChild("Marker");
        // Detaching and attaching again moves the marker to the end of the child list. This is
        // done before any frame runs, so lookups made in the two frames below already meet the
        // changed order.
        marker->setParent(nullptr);
        marker->setParent(&holder);
        engine.runFrames(2);

        // The two aim classes are siblings, so one branch is cast to their shared base to give the
        // conditional a common type.
        AimState& aim = computer ? static_cast<AimState&>(*holder.getComponent<RobotPlayer>())
                                 : *holder.getComponent<strikerArea>();
        GameObject* body = holder.findChild("StrikerBody");
        EXPECT_EQ(aim.strikerPosition.get(), body);
        ASSERT_TRUE(aim.mousePointA && aim.mousePointB && aim.arrow && aim.circle);
        EXPECT_EQ(aim.mousePointA->name(), "MousePointA");
        EXPECT_EQ(aim.mousePointB->name(), "MousePointB");
        EXPECT_EQ(aim.arrow->name(), "Arrow");
        EXPECT_EQ(aim.circle->name(), "Circle");
        const Vec3 shadow = holder.findChild("Shadow")->transform().position();
        EXPECT_EQ(shadow, body->transform().position() + circleRotation::followOffset);
        // The step lets the destruction go through before the next holder is built.
        destroy(&holder);
        engine.step();
    }
}

}  // namespace
}  // namespace ts::test
