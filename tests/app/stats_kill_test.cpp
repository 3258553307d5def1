// The real game killed at every store commit as a match ends: the statistics, the coins and
// "RateUsShow" on disk are all as they were before that match or all as they are after it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commit_kill.h"
#include "engine/store/store_test_support.h"

namespace ts {
namespace {

using nlohmann::json;

json invoke(const char* operation) {
    return {{"op", "invoke"},
            {"path", "GameManager"},
            {"behaviour", "gameManager"},
            {"operation", operation}};
}

class StatsKillTest : public test::StoreDirTest {};

TEST_F(StatsKillTest, AKillAtAnyCommitAsAMatchEndsLeavesEveryCountBeforeOrAfterThatMatch) {
    // Five matches against the computer so far, the last two won, 1000 coins won.
    const std::vector<std::pair<std::string, json>> seed = {{"isgameloadedfirst", 1},
                                                            {"SplashScreen", 1},
                                                            {"coin", 1000},
                                                            {"RateUsShow", 1},
                                                            {"Stats.MatchesVsComputer", 5},
                                                            {"Stats.WinsVsComputer", 3},
                                                            {"Stats.CoinsWon", 1000},
                                                            {"Stats.CurrentRun", 2},
                                                            {"Stats.LongestRun", 3}};
    const json enterMatch[] = {{{"op", "frames"}, {"n", 1}},
                               {{"op", "load"}, {"scene", "VsComputer"}},
                               {{"op", "frames"}, {"n", 5}}};
    const struct {
        const char* name;
        std::vector<json> before;  // brings the flow to the moment of leaving
        std::vector<json> leave;   // the requests during whose commits the game is killed
        int prize;
        int rateUs;
    } flows[] = {
        {"prize collected", {}, {invoke("WinCoin"), {{"op", "frames"}, {"n", 3}}}, 400, 1},
        {"triple reward watched",
         {{{"op", "ads"}, {"kind", "rewarded"}, {"fill", true}, {"loadSeconds", 0}},
          {{"op", "seconds"}, {"s", 1}},
          invoke("onClickof3xRewardADButton"),
          {{"op", "frames"}, {"n", 3}}},
         {{{"op", "ad"}, {"close", true}, {"earned", true}}, {{"op", "frames"}, {"n", 3}}},
         600,
         0},
        {"left from the exit panel",
         {invoke("onBackButtonClicked")},
         {invoke("onYesButtonClickedOnExitPanel"), {{"op", "frames"}, {"n", 3}}},
         0,
         0},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        std::vector<json> setup(std::begin(enterMatch), std::end(enterMatch));
        setup.insert(setup.end(), flow.before.begin(), flow.before.end());
        const test::CommitKillResult result =
            test::killAtEveryCommit({flow.name, seed, setup, flow.leave}, dir_ / flow.name);
        test::expectBeforeOrAfterOnly(result);

        // Played, not decided (so not won: the run ends), and paid what the flow pays.
        const test::StoreContents after = {
            {"Stats.MatchesVsComputer", "int 6"},
            {"Stats.WinsVsComputer", "int 3"},
            {"Stats.CoinsWon", "int " + std::to_string(1000 + flow.prize)},
            {"Stats.CurrentRun", "int 0"},
            {"Stats.LongestRun", "int 3"},
            {"coin", "int " + std::to_string(1000 + flow.prize)},
            {"RateUsShow", "int " + std::to_string(1 + flow.rateUs)}};
        for (const auto& [key, value] : after) EXPECT_EQ(result.after.at(key), value) << key;
    }
}

}  // namespace
}  // namespace ts
