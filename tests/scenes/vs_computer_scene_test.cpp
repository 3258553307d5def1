// The real "VsComputer" scene: the computer's side of the contract, a striker shot into a hole
// through the touch path counts as a foul and gives a marble back, the computer plays its turn,
// and the look at start.

#include <cmath>
#include <filesystem>

#include "assets/scenes/match_geometry.h"
#include "built_scene_fixture.h"
#include "match/game_manager.h"
#include "match/player.h"
#include "opponent/robot_player.h"
#include "pieces/mouse_follow.h"
#include "pieces/snooker_ball_controller.h"
#include "pieces/striker_area.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace ts::test {
namespace {

namespace g = match_geometry;

class VsComputerSceneTest : public BuiltSceneTest {
  protected:
    gameManager& match() { return *gameManager::instance; }

    /// Presses on player 1's striker, pulls `pull` (world units) and lets go.
    void pullAndRelease(Vec3 pull) {
        BuiltSceneTest::pullAndRelease(match().striker1->transform().position(), pull);
    }
    /// Steps until `done` holds or `seconds` pass; the seconds it took, or -1.
    template <class Done>
    double runUntil(Done done, double seconds) {
        for (int frame = 1; frame <= int(seconds * 60); ++frame) {
            engine.step();
            if (done()) return frame / 60.0;
        }
        return -1;
    }
    static const std::string& textOf(GameObject* o) { return o->getComponent<Text>()->text; }
};

TEST_F(VsComputerSceneTest, ComputerSideOfTheContract) {
    loadMatch("VsComputer");
    EXPECT_EQ(SceneManager::activeSceneName(), "VsComputer");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
    gameManager& m = match();
    EXPECT_TRUE(m.isVsComp);
    EXPECT_EQ(GameObject::findObjectsOfType<gameManager>(true).size(), 1u);

    // Player 1 aims by touch; player 2's holder carries the computer instead.
    EXPECT_NE(m.striker1->getComponent<strikerArea>(), nullptr);
    GameObject& holder = *m.striker2;
    EXPECT_EQ(holder.getComponent<strikerArea>(), nullptr);
    RobotPlayer* robot = holder.getComponent<RobotPlayer>();
    ASSERT_NE(robot, nullptr);
    GameObject& body = *holder.child(1);
    EXPECT_TRUE(body.compareTag("Player"));
    EXPECT_NE(body.getComponent<player>(), nullptr);
    EXPECT_EQ(robot->strikerPosition.get(), &body);
    EXPECT_EQ(robot->RayCount, 2);
    EXPECT_FLOAT_EQ(robot->minDistance, 0);
    EXPECT_FLOAT_EQ(robot->maxDistance, 0.6f);
    EXPECT_GT(robot->speed, 0);
    // The computer's point A is placed by its probes, never by the pointer.
    GameObject& aim = *body.child(1);
    ASSERT_EQ(aim.childCount(), 4);
    EXPECT_EQ(aim.child(0)->getComponent<mouseFollow>(), nullptr);
    for (int k : {2, 3}) {
        ASSERT_NE(aim.child(k)->getComponent<SpriteRenderer>(), nullptr) << k;
        EXPECT_FALSE(aim.child(k)->getComponent<SpriteRenderer>()->enabled()) << k;
    }
    // Forward toward player 1's edge and right along +x, so the arrow lies along the shot.
    EXPECT_LT((holder.transform().forward() - Vec3{0, -1, 0}).length(), 1e-4f);
    EXPECT_LT((holder.transform().right() - Vec3{1, 0, 0}).length(), 1e-4f);

    GameObject& picture = *m.player2->child(0);
    EXPECT_EQ(picture.getComponent<UiImage>()->spriteName(), "Pictures/Computer");
    EXPECT_EQ(textOf(picture.child(0)), "Computer");
    EXPECT_EQ(textOf(GameObject::findWithTag("PlayerTurn")->child(1)), "Your Turn");
    EXPECT_EQ(m.striker1->transform().position(), (Vec3{0, -g::baseLine, g::holderDepth}));
    EXPECT_FALSE(holder.activeSelf());
}

// A firm shot from player 1 hands the turn to the computer, whose panel keeps its own picture
// and name (not the stored player 2's), and which then slides, aims and shoots by itself.
TEST_F(VsComputerSceneTest, ComputerTakesItsTurnAndShoots) {
    loadMatch("VsComputer");
    engine.runSeconds(0.5);
    gameManager& m = match();
    pullAndRelease({0.3f, -0.6f, 0});
    ASSERT_GE(runUntil([&] { return !m.player && m.striker2->activeSelf(); }, 10), 0);
    EXPECT_TRUE(m.computerToMove);
    EXPECT_EQ(m.striker2->transform().position().y, g::baseLine);
    EXPECT_EQ(m.player2->child(0)->getComponent<UiImage>()->spriteName(), "Pictures/Computer");
    EXPECT_EQ(textOf(m.player2->child(0)->child(0)), "Computer");
    EXPECT_NE(textOf(GameObject::findWithTag("PlayerTurn")->child(1)), "Bob's Turn");

    Rigidbody& striker = *m.striker2->child(1)->getComponent<Rigidbody>();
    // The fallback fires 5.5 s after sliding began at the latest, unless the striker sits on a
    // marble at that moment; a probe may fire sooner.
    const double shot = runUntil([&] { return !m.placing; }, 12);
    ASSERT_GE(shot, 0) << "the computer never shot";
    engine.step();
    EXPECT_GT(striker.velocity().length(), 1.0f);
    EXPECT_TRUE(m.clocksStopped);
}

// The striker, shot through the touch path straight at the bottom-right hole, drops through
// the hole volume into the pocket: a foul, one collected marble goes back onto the board, and
// the turn passes.
TEST_F(VsComputerSceneTest, StrikerShotIntoAHoleIsAFoul) {
    loadMatch("VsComputer");
    engine.runSeconds(0.5);
    gameManager& m = match();
    GameObject& all = *GameObject::find("AllMarble");
    // Player 1 has collected two marbles before this shot.
    for (int k = 0; k < all.childCount() && m.creditedMarbles1.size() < 2; ++k)
        if (GameObject* marble = all.child(k)->child(1); marble->compareTag("Type1"))
            m.creditedMarbles1.emplace_back(marble);
    ASSERT_EQ(m.creditedMarbles1.size(), 2u);
    const int onBoard = all.childCount();

    GameObject& body = *m.striker1->child(1);
    const Vec3 from = body.transform().position();
    const Vec3 toHole = Vec3{0.91f - from.x, -0.91f - from.y, 0}.normalized();
    pullAndRelease(toHole * -0.45f);
    ASSERT_FALSE(m.placing) << "the shot was not released";

    ASSERT_GE(runUntil([&] { return m.strikerWasPocketed; }, 3), 0)
        << "the striker never reached a pocket; it rests at " << body.transform().position().x
        << ", " << body.transform().position().y << ", " << body.transform().position().z;
    EXPECT_TRUE(m.foul->activeSelf());
    EXPECT_FALSE(m.striker1->child(0)->getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(m.creditedMarbles1.size(), 2u);  // the penalty comes a second later

    engine.runSeconds(1.1);
    EXPECT_EQ(m.creditedMarbles1.size(), 1u);
    ASSERT_EQ(all.childCount(), onBoard + 1);
    GameObject* returned = all.child(onBoard)->child(1);
    ASSERT_NE(returned, nullptr);
    EXPECT_TRUE(returned->compareTag("Type1"));
    const Vec3 at = returned->transform().position();
    EXPECT_LT(std::hypot(at.x, at.y), 0.5f) << "returned marbles go back on the rack";

    ASSERT_GE(runUntil([&] { return !m.player && m.striker2->activeSelf(); }, 10), 0)
        << "the turn did not pass";
    EXPECT_FALSE(m.foul->activeSelf());
    EXPECT_EQ(m.creditedMarbles1.size(), 1u);
}

TEST_F(VsComputerSceneTest, StartScreenshot) {
    loadMatch("VsComputer");
    engine.runSeconds(2.5);
    ASSERT_TRUE(render.saveScreenshot("/tmp/vs_computer_start.png"));
    EXPECT_GT(std::filesystem::file_size("/tmp/vs_computer_start.png"), 10000u);
}

}  // namespace
}  // namespace ts::test
