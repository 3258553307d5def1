// The prizes of a won match against the computer, paid on the real match scene: they add to the
// stored balance and stop at the largest 32-bit value instead of wrapping negative.

#include <gtest/gtest.h>

#include <climits>

#include "app/runtime.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/store.h"

namespace ts {
namespace {

TEST(PrizePayoutTest, PrizesAddToTheBalanceAndStopAtTheTop) {
    struct Case {
        const char* name;
        int balance;
        void (gameManager::*prize)();
        int expected;
    };
    const Case cases[] = {
        {"collect", 2000, &gameManager::WinCoin, 2400},
        {"collect on a large balance", 2147483600, &gameManager::WinCoin, INT_MAX},
        {"tripled on a large balance", 2147483600, &gameManager::Win3xReward, INT_MAX},
        {"tripled", 2000, &gameManager::Win3xReward, 2600},
        {"collect on a damaged negative balance", -100, &gameManager::WinCoin, 400},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeOptions options;
        options.memoryStore = true;
        options.draw = false;
        options.offline = true;
        Runtime runtime(options);
        ASSERT_TRUE(runtime.startScene("VsComputer"));
        runtime.engine().runFrames(2);
        gameManager* match = gameManager::instance.get();
        ASSERT_NE(match, nullptr);
        Prefs::setInt(ResourceManager::Coins, c.balance);
        (match->*c.prize)();
        EXPECT_EQ(Prefs::getInt(ResourceManager::Coins), c.expected);
    }
}

}  // namespace
}  // namespace ts
