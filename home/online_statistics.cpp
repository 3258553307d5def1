/*
 * Adds one finished online match to the stored counts.
 */
#include "home/online_statistics.h"

#include "platform/store.h"

namespace ts {

void OnlineStatistics::record(int seat, int winner) {
    PrefsBatch together;
    Prefs::setInt(Matches, Prefs::getInt(Matches) + 1);
    if (winner == seat) Prefs::setInt(Wins, Prefs::getInt(Wins) + 1);
    // Winner 0 raises only the match count, neither wins nor losses.
    if (winner != 0 && winner != seat) Prefs::setInt(Losses, Prefs::getInt(Losses) + 1);
}

}  // namespace ts
