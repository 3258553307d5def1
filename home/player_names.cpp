#include "home/player_names.h"

#include "platform/time.h"

namespace ts {
namespace {

/// A name is cut to this many characters where a label shows it: a stored name of any length
/// must not push the screen's layout apart.
constexpr std::size_t kShownNameLength = 20;

}  // namespace

std::string guestName() {
    return "Guest" + std::to_string(Random::range(10, 999));
}

std::string shownName(std::string_view name) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t k = 0; k < name.size();) {
        const auto lead = static_cast<unsigned char>(name[k]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (k + length > name.size()) break;
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control) {
            if (characters == kShownNameLength) {
                out += "...";
                break;
            }
            out.append(name.substr(k, length));
            ++characters;
        }
        k += length;
    }
    return out;
}

}  // namespace ts
