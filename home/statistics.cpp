/*
 * Reads, adds up and stores the player's totals. record takes the stored totals through read, lets
 * added do the arithmetic on a copy and writes all the figures back; addCoinsWon changes the coin
 * total alone. The loops pair fields and keys by position through fieldsOf, so both must keep the
 * same order.
 */
#include "home/statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/store.h"

namespace ts {
namespace {

/// The fields of the totals in the order of Statistics::keys.
std::array<int*, StatisticsTotals::figures> fieldsOf(StatisticsTotals& t) {
    // The pointers lead into t, which must outlive the array. A new figure needs the same position
    // here and in the keys, and a larger count in figures.
    return {&t.matchesVsComputer, &t.winsVsComputer, &t.matchesTwoPeople,
            &t.winsTwoPeople,     &t.marblesSunk,    &t.fouls,
            &t.coinsWon,          &t.currentRun,     &t.longestRun};
}

void addTo(int& total, int amount) {
    // The sum is taken in 64 bits: 2147483647 plus 1 gives 2147483648, which is cut back to
    // 2147483647 instead of overflowing.
    const std::int64_t sum = std::int64_t(total) + std::max(amount, 0);
    total = int(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

}  // namespace

std::array<int, StatisticsTotals::figures> StatisticsTotals::inOrder() const {
    // fieldsOf needs an object it may change, so this const method works on a copy.
    StatisticsTotals copy = *this;
    std::array<int, figures> values{};
    const auto fields = fieldsOf(copy);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = *fields[i];
    return values;
}

StatisticsTotals Statistics::read() {
    StatisticsTotals totals;
    const auto fields = fieldsOf(totals);
    for (std::size_t i = 0; i < keys.size(); ++i) *fields[i] = std::max(Prefs::getInt(keys[i]), 0);
    return totals;
}

StatisticsTotals Statistics::added(StatisticsTotals t, const MatchFigures& match) {
    const bool vsComputer = match.kind == MatchFigures::Kind::VsComputer;
    addTo(vsComputer ? t.matchesVsComputer : t.matchesTwoPeople, 1);
    if (match.won) addTo(vsComputer ? t.winsVsComputer : t.winsTwoPeople, 1);
    addTo(t.marblesSunk, match.marblesSunk);
    addTo(t.fouls, match.fouls);
    addTo(t.coinsWon, match.coinsWon);
    // The current run is updated before the longest: runs of 2 and 2 become 3 and 3 after a win,
    // then 0 and 3 after a loss.
    if (match.won) {
        addTo(t.currentRun, 1);
    } else {
        t.currentRun = 0;
    }
    t.longestRun = std::max(t.longestRun, t.currentRun);
    return t;
}

void Statistics::addCoinsWon(int coins) {
    if (coins <= 0) return;
    StatisticsTotals totals = read();
    addTo(totals.coinsWon, coins);
    Prefs::setInt(CoinsWon, totals.coinsWon);
}

void Statistics::record(const MatchFigures& match) {
    StatisticsTotals after = added(read(), match);
    const auto fields = fieldsOf(after);
    // The batch lives to the end of the function, so the writes of the loop all fall inside it.
    PrefsBatch together;
    for (std::size_t i = 0; i < keys.size(); ++i) Prefs::setInt(keys[i], *fields[i]);
}

}  // namespace ts
