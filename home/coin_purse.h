#pragma once
// The stored coin balance ("coin"). Every payout and every charge goes through here, so the
// balance never wraps past the largest 32-bit value and never goes below 0.

#include <optional>

namespace ts {

class CoinPurse {
  public:
    /// The stored balance; a negative stored value (a damaged or edited store) reads as 0.
    static int balance();
    /// Adds `times` x `amount` coins, stopping at the largest 32-bit value. Returns the new
    /// balance. A negative amount or count pays nothing (with a log line).
    static int pay(int amount, int times = 1);
    /// Takes `amount` coins when the balance covers them. Otherwise the balance is left as it is,
    /// a log line says so, and the answer is false.
    static bool charge(int amount);

    /// The arithmetic of pay: `balance` (negative counts as 0) plus `times` x `amount`, held to
    /// [0, largest 32-bit value]; nothing when the amount or the count is negative.
    static std::optional<int> paid(int balance, int amount, int times = 1);
    /// The arithmetic of charge: `balance` less `amount`, or nothing when the balance (negative
    /// counts as 0) does not cover it or the amount is negative.
    static std::optional<int> charged(int balance, int amount);
};

}  // namespace ts
