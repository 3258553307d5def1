// A ninth marble on a turn with a foul, on both shipped match scenes, for either side as the
// shooter: the win waits for the foul's return, and the victory opens on the counts that stay.

#include <gtest/gtest.h>

#include "scenes/built_scene_fixture.h"

namespace ts {
namespace {

using test::MatchSceneTest;

class WinAfterFoulTest : public MatchSceneTest {
  protected:
    const char* sceneName() const override { return scene; }
    /// The scene the next SetUp loads: player 2 is a person or the computer.
    const char* scene = "VsPlayer";

    /// A fresh match at `player1`'s turn (the scene starts with player 1 to move).
    void freshTurnOf(bool player1) {
        SetUp();
        if (player1 == gm->player) return;
        gm->player = player1;
        gm->beginTurn();
        engine.step();
    }
    /// Credits eight marbles of `player1`'s set to it; the ninth, still on the board.
    GameObject& eightCreditedTo(bool player1) {
        std::vector<GameObject*> set = marblesOf(player1 ? "Type1" : "Type2", 9);
        EXPECT_EQ(set.size(), 9u);
        for (std::size_t k = 1; k < set.size(); ++k) countOf(player1).emplace_back(set[k]);
        return *set[0];
    }
    /// The first `n` marbles of `tag`'s set on the board.
    std::vector<GameObject*> marblesOf(const char* tag, int n) {
        std::vector<GameObject*> found;
        for (int k = 0; k < 18 && int(found.size()) < n; ++k)
            if (GameObject& m = marbleBody(k); m.compareTag(tag)) found.push_back(&m);
        return found;
    }
    std::vector<Ref<GameObject>>& countOf(bool player1) {
        return player1 ? gm->creditedMarbles1 : gm->creditedMarbles2;
    }

    /// What the run of one turn showed.
    struct Seen {
        bool victory = false;
        std::size_t count1AtVictory = 0, count2AtVictory = 0;
        /// The side panels' counts as the panel opened.
        std::string label1AtVictory, label2AtVictory;
        /// The board came to rest before the foul's return changed a count.
        bool settledBeforeTheReturn = false;
    };

    /// The shooter's striker drops in late, so that the board is at rest before the foul's
    /// return a second later; `ninth` is the marble dropped just before it.
    Seen shootNinthWithFoul(GameObject& ninth) {
        Seen seen;
        const bool shooter1 = gm->player;
        shoot({0.3f, 0, 0});
        engine.runFrames(5);
        sink(ninth);
        engine.runSeconds(0.8);
        sink(activeBody());
        bool settled = false, returned = false;
        runUntil(
            [&] {
                settled = settled || gm->boardAtRest;
                if (!returned && returnFlying()) {
                    returned = true;
                    seen.settledBeforeTheReturn = settled;
                }
                if (!seen.victory && gm->victoryPanel->activeSelf()) {
                    seen.victory = true;
                    seen.count1AtVictory = gm->creditedMarbles1.size();
                    seen.count2AtVictory = gm->creditedMarbles2.size();
                    seen.label1AtVictory = gm->view.side1.count->text;
                    seen.label2AtVictory = gm->view.side2.count->text;
                }
                return returned && (gm->player != shooter1 || seen.victory);
            },
            6);
        engine.runSeconds(2);  // whatever was still to come has come
        return seen;
    }
    static bool returnFlying() {
        for (PocketedMarble* p : GameObject::findObjectsOfType<PocketedMarble>())
            if (p->flyingBack1 || p->flyingBack2) return true;
        return false;
    }
};

TEST_F(WinAfterFoulTest, TheShootersNinthWithItsStrikerIsNoWin) {
    for (const char* match : {"VsPlayer", "VsComputer"})
        for (bool shooter1 : {true, false}) {
            scene = match;
            SCOPED_TRACE(std::string(match) +
                         (shooter1 ? ", player 1 shoots" : ", player 2 shoots"));
            freshTurnOf(shooter1);
            const Seen seen = shootNinthWithFoul(eightCreditedTo(shooter1));
            ASSERT_TRUE(seen.settledBeforeTheReturn) << "the case the guard must hold";
            EXPECT_FALSE(seen.victory) << "opened on a ninth marble the foul takes back";
            EXPECT_FALSE(gm->victoryPanel->activeSelf());
            EXPECT_EQ(countOf(shooter1).size(), 8u);
            EXPECT_NE(gm->player, shooter1) << "the foul passes the turn";
            EXPECT_TRUE(gm->inPlay);
        }
}

TEST_F(WinAfterFoulTest, TheOthersNinthOnAFoulWinsOnTheFinalCounts) {
    for (const char* match : {"VsPlayer", "VsComputer"})
        for (bool shooter1 : {true, false}) {
            scene = match;
            SCOPED_TRACE(std::string(match) +
                         (shooter1 ? ", player 1 shoots" : ", player 2 shoots"));
            freshTurnOf(shooter1);
            GameObject& theirNinth = eightCreditedTo(!shooter1);
            for (GameObject* m : marblesOf(shooter1 ? "Type1" : "Type2", 3))
                countOf(shooter1).emplace_back(m);
            const Seen seen = shootNinthWithFoul(theirNinth);
            ASSERT_TRUE(seen.settledBeforeTheReturn) << "the case the guard must hold";
            ASSERT_TRUE(seen.victory) << "the other side's ninth marble wins";
            EXPECT_EQ(countOf(!shooter1).size(), 9u);
            EXPECT_EQ(countOf(shooter1).size(), 2u) << "the foul still gives one back";
            EXPECT_EQ(seen.count1AtVictory, gm->creditedMarbles1.size())
                << "opened before the return";
            EXPECT_EQ(seen.count2AtVictory, gm->creditedMarbles2.size())
                << "opened before the return";
            EXPECT_EQ(seen.label1AtVictory, shooter1 ? "2/9" : "9/9");
            EXPECT_EQ(seen.label2AtVictory, shooter1 ? "9/9" : "2/9");
            EXPECT_EQ(gm->view.side1.count->text, seen.label1AtVictory);
            EXPECT_EQ(gm->view.side2.count->text, seen.label2AtVictory);
        }
}

}  // namespace
}  // namespace ts
