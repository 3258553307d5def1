#pragma once
// Matches against a person on another machine, counted under keys of their own: the statistics
// of matches on this device count none of them.

#include <string_view>

namespace ts {

struct OnlineStatistics {
    static constexpr std::string_view Matches = "Stats.OnlineMatches";
    static constexpr std::string_view Wins = "Stats.OnlineWins";
    static constexpr std::string_view Losses = "Stats.OnlineLosses";

    /// One online match played to its end: `winner` is the seat the room named (0: nobody),
    /// `seat` this player's. In one transaction.
    static void record(int seat, int winner);
};

}  // namespace ts
