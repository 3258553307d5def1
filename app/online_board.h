#pragma once
// The board as one machine sends it to the other after the two saw a shot end differently:
// every body's place, turn and motion, in the order the bodies were made.

#include <cstdint>
#include <vector>

namespace ts {

/// This machine's bodies, 52 bytes each.
std::vector<std::uint8_t> encodeBoard();
/// Puts the other machine's bodies in place of these; false (and nothing changed) when `data`
/// does not hold exactly this board's bodies. The bodies keep their contacts and pairs: the
/// boards come close, and a later settle may part them again.
bool applyBoard(const std::vector<std::uint8_t>& data);

}  // namespace ts
