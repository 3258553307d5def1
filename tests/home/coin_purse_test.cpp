// Coin payouts and charges: the balance stops at the largest 32-bit value instead of wrapping,
// never goes below 0, and a charge the balance cannot cover is refused and leaves it alone.

#include "home/coin_purse.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/store/store_service.h"
#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/store.h"

namespace ts {
namespace {

constexpr int kMost = INT_MAX;

TEST(CoinPurseTest, PaidHoldsTheBalanceBetweenZeroAndTheLargestValue) {
    struct Case {
        int balance, amount, times;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {2000, 200, 2, 2400},         {0, 0, 3, 0},
        {kMost - 400, 200, 2, kMost},  // exactly full
        {2147483600, 200, 2, kMost},   // a prize on a large balance stops at the top
        {2147483600, 200, 3, kMost},   // the tripled prize too
        {kMost, 1, 1, kMost},          // a full purse stays full
        {100, kMost, kMost, kMost},    // the product alone is far past 32 bits
        {-500, 200, 1, 200},           // a negative stored balance counts as empty
        {INT_MIN, 1, 1, 1},           {100, -1, 1, std::nullopt},  // a negative payout is no payout
        {100, 1, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balance << " + " << c.times << " x " << c.amount);
        EXPECT_EQ(CoinPurse::paid(c.balance, c.amount, c.times), c.expected);
    }
}

TEST(CoinPurseTest, ChargedRefusesWhatTheBalanceDoesNotCover) {
    struct Case {
        int balance, amount;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {2000, 200, 1800},
        {200, 200, 0},             // exactly covered
        {199, 200, std::nullopt},  // one short
        {0, 1, std::nullopt},
        {kMost, kMost, 0},
        {-50, 10, std::nullopt},  // a negative stored balance covers nothing
        {-50, 0, 0},
        {100, -5, std::nullopt},  // a negative charge would be a payout in disguise
        {100, INT_MIN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balance << " - " << c.amount);
        EXPECT_EQ(CoinPurse::charged(c.balance, c.amount), c.expected);
    }
}

class StoredCoinPurseTest : public ::testing::Test {
  protected:
    void SetUp() override { installStore(nullptr); }
    void TearDown() override { installStore(nullptr); }
    static int stored() { return Prefs::getInt(ResourceManager::Coins); }
};

TEST_F(StoredCoinPurseTest, PayWritesTheHeldBalance) {
    Prefs::setInt(ResourceManager::Coins, 2147483600);
    EXPECT_EQ(CoinPurse::pay(200, 2), kMost);
    EXPECT_EQ(stored(), kMost);
    Prefs::setInt(ResourceManager::Coins, -30);
    EXPECT_EQ(CoinPurse::balance(), 0);
    EXPECT_EQ(CoinPurse::pay(200), 200);
    EXPECT_EQ(stored(), 200);
}

TEST_F(StoredCoinPurseTest, ARefusedChargeIsLoggedNotShownAndChangesNothing) {
    Prefs::setInt(ResourceManager::Coins, 150);
    const std::size_t from = Log::lineCount();
    Log::setEcho(true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(CoinPurse::charge(200));
    // Too few coins is the game working as meant: nothing for the terminal.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    Log::setEcho(false);
    EXPECT_EQ(stored(), 150);
    EXPECT_TRUE(Log::contains("charge of 200 coins refused", from));
    EXPECT_TRUE(CoinPurse::charge(150));
    EXPECT_EQ(stored(), 0);
}

TEST_F(StoredCoinPurseTest, ARefusedPayoutChangesNothing) {
    Prefs::setInt(ResourceManager::Coins, 150);
    EXPECT_EQ(CoinPurse::pay(-200), 150);
    EXPECT_EQ(stored(), 150);
}

}  // namespace
}  // namespace ts
