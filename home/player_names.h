#pragma once
// Player names as the home screen makes and shows them.

#include <string>
#include <string_view>

namespace ts {

/// A fresh guest name: "Guest" and a number from 10 to 998.
std::string guestName();
/// The first 20 characters of a stored name, without control characters (a damaged store can
/// hold anything), "..." after a cut; UTF-8 sequences are kept whole.
std::string shownName(std::string_view name);

}  // namespace ts
