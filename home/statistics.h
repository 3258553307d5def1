#pragma once
// The player's statistics: matches played and won against the computer and between two people,
// player 1's marbles sunk and fouls, the coins won and the winning runs. They live in the store
// under keys of their own (below), never under a key the game uses for anything else. Each update
// is saved in one transaction, and joins the caller's PrefsBatch when there is one (the prize
// paid and the coins it adds to those won land together).

#include <array>
#include <string_view>

namespace ts {

/// What one match adds, from player 1's side (the profile's player).
struct MatchFigures {
    enum class Kind { VsComputer, TwoPeople };
    Kind kind = Kind::VsComputer;
    /// Player 1 won. A match left before it was decided is played, not won.
    bool won = false;
    /// Player 1's marbles credited over the match, each once, also those a foul put back.
    int marblesSunk = 0;
    /// Player 1's strikers pocketed.
    int fouls = 0;
    /// Coins the match had paid when it was counted.
    int coinsWon = 0;
};

/// Every figure the statistics card shows.
struct StatisticsTotals {
    static constexpr std::size_t figures = 9;

    int matchesVsComputer = 0;
    int winsVsComputer = 0;
    int matchesTwoPeople = 0;
    int winsTwoPeople = 0;
    int marblesSunk = 0;
    int fouls = 0;
    int coinsWon = 0;
    /// Matches won in a row up to now, of either kind; a loss or a match left ends the run.
    int currentRun = 0;
    int longestRun = 0;

    /// The figures in the order of Statistics::keys.
    std::array<int, figures> inOrder() const;
    bool operator==(const StatisticsTotals&) const = default;
};

class Statistics {
  public:
    // The store keys (integers).
    static constexpr std::string_view MatchesVsComputer = "Stats.MatchesVsComputer";
    static constexpr std::string_view WinsVsComputer = "Stats.WinsVsComputer";
    static constexpr std::string_view MatchesTwoPeople = "Stats.MatchesTwoPeople";
    static constexpr std::string_view WinsTwoPeople = "Stats.WinsTwoPeople";
    static constexpr std::string_view MarblesSunk = "Stats.MarblesSunk";
    static constexpr std::string_view Fouls = "Stats.Fouls";
    static constexpr std::string_view CoinsWon = "Stats.CoinsWon";
    static constexpr std::string_view CurrentRun = "Stats.CurrentRun";
    static constexpr std::string_view LongestRun = "Stats.LongestRun";
    /// Every key, in the order of StatisticsTotals' fields.
    static constexpr std::array<std::string_view, StatisticsTotals::figures> keys = {
        MatchesVsComputer, WinsVsComputer, MatchesTwoPeople, WinsTwoPeople, MarblesSunk, Fouls,
        CoinsWon,          CurrentRun,     LongestRun};

    /// The stored totals; a negative stored value (a damaged or edited store) reads as 0.
    static StatisticsTotals read();
    /// Adds one match to the stored totals.
    static void record(const MatchFigures& match);
    /// Adds coins a match paid after it was recorded (its prize, taken on the victory panel).
    static void addCoinsWon(int coins);

    /// The arithmetic of record: `totals` after `match`. Every count stops at the largest 32-bit
    /// value; negative figures add nothing.
    static StatisticsTotals added(StatisticsTotals totals, const MatchFigures& match);
};

}  // namespace ts
