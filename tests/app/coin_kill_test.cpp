// The real game under kill -9 while coins change hands, and two games on one data folder: the
// balance on disk is always the one before or the one after, and a write the game could not
// keep is never reported as done.

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver_process.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"

namespace ts {
namespace {

using nlohmann::json;

using test::DriverProcess;
using test::playThenKill;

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

TEST_F(CoinKillTest, KillingTheGameWhileItPaysLeavesTheBalanceBeforeOrAfterNeverTwice) {
    const json enterMatch[] = {{{"op", "setpref"}, {"key", "coin"}, {"int", kStartingCoins}},
                               {{"op", "load"}, {"scene", "VsComputer"}},
                               {{"op", "frames"}, {"n", 5}}};
    const struct {
        const char* name;
        std::vector<json> before;  // brings the flow to the moment of paying
        std::vector<json> pay;     // the requests during which the kill lands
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
    // How long after the paying requests are sent the kill comes; -1: after their replies.
    const int killAfterMicroseconds[] = {0, 50, 200, 1000, 3000, 10000, -1};

    for (const auto& flow : flows) {
        for (const int delay : killAfterMicroseconds) {
            SCOPED_TRACE(std::string(flow.name) + ", kill after " + std::to_string(delay) + " us");
            const auto dataDir = dir_ / (std::string(flow.name) + std::to_string(delay));
            playThenKill(dataDir, {enterMatch, flow.before}, flow.pay, delay);
            const int afterKill = storedCoins(dataDir);
            EXPECT_TRUE(afterKill == kStartingCoins || afterKill == kStartingCoins + flow.prize)
                << "balance " << afterKill;
            if (delay < 0) {
                EXPECT_EQ(afterKill, kStartingCoins + flow.prize);
            }
            EXPECT_TRUE(test::filesStartingWith(dataDir, "prefs.sqlite3.damaged").empty());

            // The next run starts from that balance and pays nothing again by itself.
            DriverProcess next(dataDir);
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
