#pragma once
// The board as one machine sends it to the other after the two saw a shot end differently:
// every body's place and turn (in its parent's frame) and motion, in the order the bodies were
// made.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

/// This machine's bodies, 52 bytes each.
std::vector<std::uint8_t> encodeBoard();
/// Puts the other machine's bodies in place of these, then builds the physics world again from
/// them (rebuildBoard); false (and nothing changed) when `data` does not hold exactly this
/// board's bodies.
bool applyBoard(const std::vector<std::uint8_t>& data);
/// Builds the physics world again from the bodies as they stand, in the order they were made,
/// keeping nothing the physics library remembered: two machines whose bodies hold the same
/// numbers then step alike. The shooter does it after sending its board, the other side after
/// taking it.
void rebuildBoard();

}  // namespace ts

namespace ts {

struct StrikerRelease;

/// What the online session does to the board that no input on this machine made, as text a
/// replay records and plays back; runBoardAction is the one way both live play and a playback
/// make it happen.
namespace board_action {
/// The other machine's holder slid to `x` on the shooter's base line.
std::string place(int seat, float x);
/// A shot the room accepted, fired from a world built afresh.
std::string fire(int seat, const StrikerRelease& release);
/// The room's clock ran out for `seat`: the game's own runs out on the next frame.
std::string timeout(int seat);
/// The physics world built again from the bodies as they stand (the shooter's resync).
std::string rebuild();
/// The shooter's bodies put in place of these (the other side's resync).
std::string board(const std::vector<std::uint8_t>& data);
/// Releases are held for the room from now on, none fired by the finger that lets go.
std::string gate();
}  // namespace board_action

/// Runs an action on the match now: "" when done, else why not (nothing then changed).
std::string runBoardAction(const std::string& action);

}  // namespace ts
