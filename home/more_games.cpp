/*
 * Connects MoreGames to its LiveProvider slot; withdrawing changes nothing once another provider
 * has taken the slot.
 */
#include "home/more_games.h"

#include "home/live_provider.h"

namespace ts {

MoreGames* MoreGames::live() {
    return LiveProvider<MoreGames>::live();
}

void MoreGames::provideMoreGamesWhileAlive(const Component& host) {
    LiveProvider<MoreGames>::provide(*this, host);
}

void MoreGames::stopProvidingMoreGames() {
    LiveProvider<MoreGames>::withdraw(*this);
}

}  // namespace ts
