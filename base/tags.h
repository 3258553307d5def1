#pragma once
// The tags the game's objects carry: the scene builders set them and the rules test for them, so
// both spell them from here.

#include <string_view>

#include "platform/object.h"

namespace ts::tags {

/// The striker body.
inline constexpr std::string_view striker = "Player";
/// Player 1's marbles and player 2's.
inline constexpr std::string_view marbleSet1 = "Type1";
inline constexpr std::string_view marbleSet2 = "Type2";
/// The container every marble of the board hangs under.
inline constexpr std::string_view allMarbles = "AllMarbles";
/// The board's cushions, which marbles and strikers bounce off.
inline constexpr std::string_view cushion = "b";
/// A hole's rim and wall, which stop a striker dead.
inline constexpr std::string_view holeRim = "holes";
/// A hole's catch volume, which takes what drops in.
inline constexpr std::string_view holeVolume = "StrikerHole";
/// The marker over a hole that the computer's probe looks for.
inline constexpr std::string_view holeMarker = "robotHole";
/// The red zone a striker shows over a marble.
inline constexpr std::string_view redZone = "redArea";
/// The turn banner of the match screen.
inline constexpr std::string_view turnBanner = "PlayerTurn";
/// Player 1's tray of dropped marbles and player 2's.
inline constexpr std::string_view tray1 = "Transform1";
inline constexpr std::string_view tray2 = "Transform2";
/// The coin balance of the home screen.
inline constexpr std::string_view coinBalance = "coinScore";

/// The marbles of side 1 (player 1) or of the other side.
constexpr std::string_view marblesOf(int side) {
    return side == 1 ? marbleSet1 : marbleSet2;
}

inline bool isMarble(const GameObject& object) {
    return object.compareTag(marbleSet1) || object.compareTag(marbleSet2);
}

}  // namespace ts::tags
