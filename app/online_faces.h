#pragma once
// Who plays a match against another machine, as its screen shows them: both sides' names and
// pictures from the profiles the room passed on (not this device's stored second player), the
// turn banner speaking to this machine's player, and the winner's card.

#include <vector>

#include "app/online_lobby.h"

namespace ts {

class gameManager;

/// Puts the room's players on the match screen; `winner` 1 or 2 once the board decided (0
/// before). Cheap enough for every frame: only what differs is written.
void showOnlineFaces(gameManager& match, const std::vector<OnlinePlayer>& players, int localSeat,
                     int winner);

}  // namespace ts
