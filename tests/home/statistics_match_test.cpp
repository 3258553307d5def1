// The statistics a real match leaves: won, lost, two-person and left matches through each way
// out, counted once; the marbles and fouls of player 1 as the shipped scene plays them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_registry.h"
#include "home/statistics.h"
#include "match/turn_steps.h"
#include "scenes/built_scene_fixture.h"

namespace ts {
namespace {

enum class Winner { None, Player1, Player2 };
enum class WayOut { Collect, Tripled, Continue, ExitPanel };

struct MatchCase {
    const char* name;
    const char* scene;
    Winner winner;
    WayOut way;
    StatisticsTotals expected;  ///< from 2 wins in a row, 2 the longest run and 100 coins won
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

StatisticsTotals totals(int vsComputer, int wonVsComputer, int twoPeople, int wonTwoPeople,
                        int marbles, int coins, int current, int longest) {
    StatisticsTotals t;
    t.matchesVsComputer = vsComputer;
    t.winsVsComputer = wonVsComputer;
    t.matchesTwoPeople = twoPeople;
    t.winsTwoPeople = wonTwoPeople;
    t.marblesSunk = marbles;
    t.coinsWon = coins;
    t.currentRun = current;
    t.longestRun = longest;
    return t;
}

class StatisticsMatchTest : public test::MatchSceneTest,
                            public ::testing::WithParamInterface<MatchCase> {
  protected:
    const char* sceneName() const override { return GetParam().scene; }
    void SetUp() override {
        forgetScene("HomeScene");  // the match stays up after it is left
        MatchSceneTest::SetUp();
    }

    void leave(WayOut way) {
        switch (way) {
            case WayOut::Collect:
                gm->WinCoin();
                break;
            case WayOut::Tripled:
                gm->Win3xReward();
                break;
            case WayOut::Continue:
                gm->OnContinueBtnClicked();
                break;
            case WayOut::ExitPanel:
                gm->onBackButtonClicked();
                gm->onYesButtonClickedOnExitPanel();
                break;
        }
    }
};

TEST_P(StatisticsMatchTest, TheMatchIsCountedOnceAsItEnded) {
    const MatchCase& c = GetParam();
    Prefs::setInt("coin", 1000);
    Prefs::setInt("Stats.CurrentRun", 2);
    Prefs::setInt("Stats.LongestRun", 2);
    Prefs::setInt("Stats.CoinsWon", 100);
    if (c.winner != Winner::None) {
        auto& credited = c.winner == Winner::Player1 ? gm->creditedMarbles1 : gm->creditedMarbles2;
        for (int k = 0; k < 9; ++k) credited.emplace_back(&marbleBody(k));
        test::settleWithoutShot(*gm);
    }
    engine.runFrames(2);
    ASSERT_EQ(gm->victoryPanel->activeSelf(), c.winner != Winner::None);
    if (c.winner != Winner::None) {
        // A player who closes the game on the victory panel keeps the result.
        StatisticsTotals decided = c.expected;
        decided.coinsWon = 100;
        EXPECT_EQ(Statistics::read(), decided) << "the decided match is counted at once";
    }

    leave(c.way);
    EXPECT_EQ(Statistics::read(), c.expected);
    EXPECT_EQ(Prefs::getInt("coin") - 1000, c.expected.coinsWon - 100)
        << "the coins counted are the coins paid";

    // Every other way out, pressed after the first, counts the match no more. (A home screen
    // that cannot load gives the victory panel back, so a prize may still be paid: its coins
    // count, and only those.)
    const int coinsAfter = Prefs::getInt("coin");
    for (WayOut other : {WayOut::Collect, WayOut::Tripled, WayOut::Continue, WayOut::ExitPanel})
        leave(other);
    engine.runSeconds(2.5);
    StatisticsTotals again = Statistics::read();
    EXPECT_EQ(again.coinsWon - c.expected.coinsWon, Prefs::getInt("coin") - coinsAfter);
    again.coinsWon = c.expected.coinsWon;
    EXPECT_EQ(again, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StatisticsMatchTest,
    ::testing::Values(MatchCase{"WonAndCollected", "VsComputer", Winner::Player1, WayOut::Collect,
                                totals(1, 1, 0, 0, 9, 500, 3, 3)},
                      MatchCase{"WonAndTripled", "VsComputer", Winner::Player1, WayOut::Tripled,
                                totals(1, 1, 0, 0, 9, 700, 3, 3)},
                      MatchCase{"LostToTheComputer", "VsComputer", Winner::Player2,
                                WayOut::Continue, totals(1, 0, 0, 0, 0, 100, 0, 2)},
                      MatchCase{"WonAndLeftByTheExitPanel", "VsComputer", Winner::Player1,
                                WayOut::ExitPanel, totals(1, 1, 0, 0, 9, 100, 3, 3)},
                      MatchCase{"LeftBeforeTheEnd", "VsComputer", Winner::None, WayOut::ExitPanel,
                                totals(1, 0, 0, 0, 0, 100, 0, 2)},
                      MatchCase{"TwoPeoplePlayerOneWon", "VsPlayer", Winner::Player1,
                                WayOut::Continue, totals(0, 0, 1, 1, 9, 100, 3, 3)},
                      MatchCase{"TwoPeoplePlayerTwoWon", "VsPlayer", Winner::Player2,
                                WayOut::Continue, totals(0, 0, 1, 0, 0, 100, 0, 2)},
                      MatchCase{"TwoPeopleLeftBeforeTheEnd", "VsPlayer", Winner::None,
                                WayOut::ExitPanel, totals(0, 0, 1, 0, 0, 100, 0, 2)}),
    [](const auto& test) { return std::string(test.param.name); });

class StatisticsPlayTest : public test::MatchSceneTest {};

TEST_F(StatisticsPlayTest, PlayerOnesMarblesAreCountedOnceEachAndOnlyPlayerOnesFouls) {
    auto type1 = GameObject::findGameObjectsWithTag("Type1");
    ASSERT_GE(type1.size(), 2u);
    shoot({0.3f, 0, 0});
    engine.runFrames(5);
    sink(*type1[0]);
    runUntil([&] { return gm->creditedMarbles1.size() == 1; }, 2);
    ASSERT_EQ(gm->creditedMarbles1.size(), 1u);
    // The second marble and the striker go down together: a second later one marble is
    // credited and one taken back by the foul, often in the same frame.
    sink(*type1[1]);
    sink(activeBody());
    runUntil([&] { return !gm->player; }, 8);
    ASSERT_FALSE(gm->player) << "the foul passes the turn";
    EXPECT_EQ(gm->creditedMarbles1.size(), 1u);

    // Player 2's striker in a hole is not player 1's foul.
    shoot({0, -0.3f, 0});
    engine.runFrames(5);
    sink(activeBody());
    runUntil([&] { return gm->player; }, 8);
    ASSERT_TRUE(gm->player);

    gm->onBackButtonClicked();
    gm->onYesButtonClickedOnExitPanel();
    const StatisticsTotals t = Statistics::read();
    EXPECT_EQ(t.marblesSunk, 2);
    EXPECT_EQ(t.fouls, 1);
    EXPECT_EQ(t.matchesTwoPeople, 1);
    EXPECT_EQ(t.winsTwoPeople, 0);
}

}  // namespace
}  // namespace ts
