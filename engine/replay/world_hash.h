#pragma once
// A hash of what a match is made of at this moment: the clock and every body's place, turn and
// motion, bit for bit, in the order the bodies were made.

#include <cstdint>

namespace ts {

std::uint64_t worldStateHash();

}  // namespace ts
