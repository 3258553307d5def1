// The real game under kill -9 while a match ends: the statistics, the coins and "RateUsShow" on
// disk are all as they were before that match or all as they are after it, never a mix.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver_process.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"
#include "home/statistics.h"

namespace ts {
namespace {

using nlohmann::json;
using test::playThenKill;

json invoke(const char* operation) {
    return {{"op", "invoke"},
            {"path", "GameManager"},
            {"behaviour", "gameManager"},
            {"operation", operation}};
}

/// The keys one match end changes, in a fixed order.
std::vector<std::string> watchedKeys() {
    std::vector<std::string> keys(Statistics::keys.begin(), Statistics::keys.end());
    keys.push_back("coin");
    keys.push_back("RateUsShow");
    return keys;
}

std::vector<int> storedValues(const std::filesystem::path& dataDir) {
    auto store = KeyValueStore::open(storeFileIn(dataDir));
    std::vector<int> values;
    for (const std::string& key : watchedKeys()) values.push_back(store->getInt(key));
    return values;
}

std::string shown(const std::vector<int>& values) {
    std::string text;
    const auto keys = watchedKeys();
    for (std::size_t i = 0; i < values.size(); ++i)
        text += keys[i] + "=" + std::to_string(values[i]) + " ";
    return text;
}

class StatsKillTest : public test::StoreDirTest {};

TEST_F(StatsKillTest, KillingTheGameAsAMatchEndsLeavesEveryCountBeforeOrAfterThatMatch) {
    // Five matches against the computer so far, the last two won, 1000 coins won.
    const json enterMatch[] = {{{"op", "setpref"}, {"key", "coin"}, {"int", 1000}},
                               {{"op", "setpref"}, {"key", "RateUsShow"}, {"int", 1}},
                               {{"op", "setpref"}, {"key", "Stats.MatchesVsComputer"}, {"int", 5}},
                               {{"op", "setpref"}, {"key", "Stats.WinsVsComputer"}, {"int", 3}},
                               {{"op", "setpref"}, {"key", "Stats.CoinsWon"}, {"int", 1000}},
                               {{"op", "setpref"}, {"key", "Stats.CurrentRun"}, {"int", 2}},
                               {{"op", "setpref"}, {"key", "Stats.LongestRun"}, {"int", 3}},
                               {{"op", "load"}, {"scene", "VsComputer"}},
                               {{"op", "frames"}, {"n", 5}}};
    // coin and RateUsShow follow the statistics' keys.
    const std::vector<int> before = {5, 3, 0, 0, 0, 0, 1000, 2, 3, 1000, 1};
    const struct {
        const char* name;
        std::vector<json> before;  // brings the flow to the moment of leaving
        std::vector<json> leave;   // the requests during which the kill lands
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
    // How long after the leaving requests are sent the kill comes; -1: after their replies.
    // The writes take a few hundred microseconds from about 0.1 ms on here: the fine steps go
    // through them.
    std::vector<int> killAfterMicroseconds;
    for (int us = 0; us <= 400; us += 40) killAfterMicroseconds.push_back(us);
    for (int us : {700, 1500, 5000, -1}) killAfterMicroseconds.push_back(us);

    for (const auto& flow : flows) {
        // Played, not decided (so not won: the run ends), and paid what the flow pays.
        std::vector<int> after = before;
        after[0] += 1;
        after[6] += flow.prize;
        after[7] = 0;
        after[9] += flow.prize;
        after[10] += flow.rateUs;
        for (const int delay : killAfterMicroseconds) {
            SCOPED_TRACE(std::string(flow.name) + ", kill after " + std::to_string(delay) + " us");
            const auto dataDir = dir_ / (std::string(flow.name) + std::to_string(delay));
            playThenKill(dataDir, {enterMatch, flow.before}, flow.leave, delay);
            const std::vector<int> found = storedValues(dataDir);
            EXPECT_TRUE(found == before || found == after) << shown(found);
            if (delay < 0) {
                EXPECT_EQ(found, after) << shown(found);
            }
            EXPECT_TRUE(test::filesStartingWith(dataDir, "prefs.sqlite3.damaged").empty());
        }
    }
}

}  // namespace
}  // namespace ts
