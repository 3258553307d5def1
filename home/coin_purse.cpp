/*
 * Reads and changes the coin balance kept in Prefs. The two calculations, paid and charged, touch
 * no storage and return nothing for a request they refuse; pay and charge read the stored number,
 * run the matching calculation and write only when it gave a result.
 */
#include "home/coin_purse.h"

#include <cstdint>
#include <limits>
#include <string>

#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/store.h"

namespace ts {
namespace {

constexpr std::int64_t kMost = std::numeric_limits<int>::max();

int held(int balance) {
    return balance < 0 ? 0 : balance;
}

}  // namespace

std::optional<int> CoinPurse::paid(int balance, int amount, int times) {
    // Zero is accepted for both, so a payout of 0 coins succeeds and writes the balance back, a
    // negative one as 0.
    if (amount < 0 || times < 0) return std::nullopt;
    // Both factors fit in 31 bits, so the product and the sum fit in 64.
    const std::int64_t total = std::int64_t(held(balance)) + std::int64_t(amount) * times;
    // With a balance of 2147483600 and 1 x 200 the total is 2147483800, which is cut to 2147483647
    // before it narrows to int.
    return int(total > kMost ? kMost : total);
}

std::optional<int> CoinPurse::charged(int balance, int amount) {
    // A charge equal to the balance passes and leaves 0.
    if (amount < 0 || amount > held(balance)) return std::nullopt;
    return held(balance) - amount;
}

int CoinPurse::balance() {
    return held(Prefs::getInt(ResourceManager::Coins));
}

int CoinPurse::pay(int amount, int times) {
    const int before = Prefs::getInt(ResourceManager::Coins);
    const std::optional<int> after = paid(before, amount, times);
    if (!after) {
        Log::error("coin payout of " + std::to_string(times) + " x " + std::to_string(amount) +
                   " refused");
        return held(before);
    }
    Prefs::setInt(ResourceManager::Coins, *after);
    return *after;
}

bool CoinPurse::charge(int amount) {
    const int before = Prefs::getInt(ResourceManager::Coins);
    const std::optional<int> after = charged(before, amount);
    if (!after) {
        Log::info("charge of " + std::to_string(amount) + " coins refused: the balance is " +
                  std::to_string(before));
        return false;
    }
    Prefs::setInt(ResourceManager::Coins, *after);
    return true;
}

}  // namespace ts
