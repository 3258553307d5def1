// The real game killed at every store commit while coins change hands, and two games on one data
// folder: the balance on disk is always the one before or the one after, and a write the game
// could not keep is never reported as done.

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commit_kill.h"
#include "driver_process.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"

namespace ts {
namespace {

using nlohmann::json;

using test::DriverProcess;

json invoke(const char* operation) {
    return {{"op", "invoke"},
            {"path", "GameManager"},
            {"behaviour", "gameManager"},
            {"operation", operation}};
}

int storedCoins(const std::filesystem::path& dataDir) {
    return KeyValueStore::open(storeFileIn(dataDir))->getInt("coin");
}

constexpr int kStartingCoins = 1000;

class CoinKillTest : public test::StoreDirTest {};

TEST_F(CoinKillTest, AKillAtAnyCommitWhileTheGamePaysLeavesTheBalanceBeforeOrAfterNeverTwice) {
    const std::vector<json> enterMatch = {{{"op", "frames"}, {"n", 1}},
                                          {{"op", "load"}, {"scene", "VsComputer"}},
                                          {{"op", "frames"}, {"n", 5}}};
    const struct {
        const char* name;
        std::vector<json> before;  // brings the flow to the moment of paying
        std::vector<json> pay;     // the requests during whose commits the game is killed
        int prize;
    } flows[] = {
        {"prize collected", {}, {invoke("WinCoin"), {{"op", "frames"}, {"n", 3}}}, 400},
        {"triple reward watched",
         {{{"op", "ads"}, {"kind", "rewarded"}, {"fill", true}, {"loadSeconds", 0}},
          {{"op", "seconds"}, {"s", 1}},
          invoke("onClickof3xRewardADButton"),
          {{"op", "frames"}, {"n", 3}}},
         {{{"op", "ad"}, {"close", true}, {"earned", true}}, {{"op", "frames"}, {"n", 3}}},
         600},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        std::vector<json> setup = enterMatch;
        setup.insert(setup.end(), flow.before.begin(), flow.before.end());
        const test::CommitKillResult result = test::killAtEveryCommit(
            {flow.name, {{"SplashScreen", 1}, {"coin", kStartingCoins}}, setup, flow.pay},
            dir_ / flow.name);
        EXPECT_EQ(result.before.at("coin"), "int " + std::to_string(kStartingCoins));
        EXPECT_EQ(result.after.at("coin"), "int " + std::to_string(kStartingCoins + flow.prize));
        ASSERT_FALSE(result.killedIn.empty());
        for (std::size_t i = 0; i < result.killedIn.size(); ++i) {
            const int afterKill = storedCoins(result.killedIn[i]);
            EXPECT_TRUE(afterKill == kStartingCoins || afterKill == kStartingCoins + flow.prize)
                << "balance " << afterKill << " after the kill at flow commit " << i + 1;

            // The next run starts from that balance and pays nothing again by itself.
            DriverProcess next(result.killedIn[i]);
            next.ok({{"op", "frames"}, {"n", 30}});
            EXPECT_EQ(next.call({{"op", "pref"}, {"key", "coin"}, {"kind", "int"}})["result"],
                      afterKill);
        }
    }
}

TEST_F(CoinKillTest, ASecondGameOnTheSameFolderRefusesToSaveAndSaysWhy) {
    DriverProcess first(dir_);
    first.ok({{"op", "setpref"}, {"key", "coin"}, {"int", 700}});
    DriverProcess second(dir_);
    EXPECT_EQ(second.call({{"op", "pref"}, {"key", "coin"}, {"kind", "int"}})["result"], 700);

    const json refused = second.call({{"op", "setpref"}, {"key", "coin"}, {"int", 5}});
    EXPECT_FALSE(refused.value("ok", true)) << refused.dump();
    EXPECT_NE(refused.value("error", "").find("another game"), std::string::npos) << refused.dump();
    EXPECT_EQ(second.call({{"op", "pref"}, {"key", "coin"}, {"kind", "int"}})["result"], 5)
        << "the value still holds for that run";

    first.ok({{"op", "setpref"}, {"key", "coin"}, {"int", 800}});
    first.ok({{"op", "quit"}});
    second.ok({{"op", "quit"}});
    EXPECT_EQ(first.receive(), json());
    EXPECT_EQ(second.receive(), json());
    EXPECT_EQ(storedCoins(dir_), 800) << "the second game wrote over the first one's balance";
}

}  // namespace
}  // namespace ts
