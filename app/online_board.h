#pragma once
// The board as one machine sends it to the other after the two saw a shot end differently:
// every body's place and turn (in its parent's frame) and motion, in the order the bodies were
// made.

#include <cstdint>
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
