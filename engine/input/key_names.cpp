/*
 * Lower-cases a key name byte by byte, then folds aliases, so "ESC" gives "back" and "Enter" gives
 * "return".
 */
#include "engine/input/key_names.h"

#include <cctype>

namespace ts {

std::string normalizeKeyName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (out == "escape" || out == "esc" || out == "ac back") return "back";
    if (out == "enter") return "return";
    return out;
}

}  // namespace ts
