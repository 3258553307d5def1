#pragma once
// Key names as the game asks for them: "back", "e", "space"... (see platform/input.h).

#include <string>
#include <string_view>

namespace ts {

/// The canonical form of a key name: lower case, with aliases ("escape", "esc") folded into
/// their key ("back").
std::string normalizeKeyName(std::string_view name);

}  // namespace ts
