#pragma once
// Room codes as a player types them: five characters from an alphabet without look-alikes.

#include <string>
#include <string_view>

namespace ts {

/// The characters of a room code (no 0/O, 1/I/L, 2/Z, 5/S, 8/B).
inline constexpr std::string_view kRoomCodeAlphabet = "ACDEFGHJKMNPQRTUVWXY34679";
inline constexpr std::size_t kRoomCodeLength = 5;

struct RoomCodeCheck {
    std::string code;     ///< upper-cased, spaces and dashes dropped
    std::string problem;  ///< empty when `code` is a room code; else a message for the player
};

RoomCodeCheck checkRoomCode(std::string_view typed);

/// A name as the other player sees it: control characters dropped, spaces trimmed, at most 16
/// characters (UTF-8 code points); "Player" when nothing is left.
std::string cleanPlayerName(std::string_view name);

}  // namespace ts
