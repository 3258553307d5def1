#pragma once
// A hash of what a match is made of at this moment: the clock and every body's place, turn and
// motion, bit for bit, in the order the bodies were made.

#include <cstdint>

namespace ts {

std::uint64_t worldStateHash();
/// The bodies' part of worldStateHash alone, without the clock: equal on two machines that
/// ran different numbers of frames to reach the same board.
std::uint64_t bodiesStateHash();

}  // namespace ts
