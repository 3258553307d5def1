#include "home/online_code.h"

#include <cctype>

namespace ts {
namespace {

constexpr std::size_t kNameLimit = 16;

/// The length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// Control characters, and the marks that turn the direction of text around it (U+200E/F,
/// U+202A..E, U+2066..9), which would let a name run backwards over the other's screen.
bool dropped(std::string_view cp) {
    const auto b = [&](std::size_t i) { return (unsigned char)cp[i]; };
    if (cp.size() == 1) return b(0) < 0x20 || b(0) == 0x7F;
    if (cp.size() == 2) return b(0) == 0xC2 && b(1) < 0xA0;  // C1 controls
    if (cp.size() == 3 && b(0) == 0xE2 && b(1) == 0x80)
        return b(2) == 0x8E || b(2) == 0x8F || (b(2) >= 0xAA && b(2) <= 0xAE);
    if (cp.size() == 3 && b(0) == 0xE2 && b(1) == 0x81) return b(2) >= 0xA6 && b(2) <= 0xA9;
    return false;
}

}  // namespace

RoomCodeCheck checkRoomCode(std::string_view typed) {
    RoomCodeCheck check;
    for (char c : typed)
        if (c != ' ' && c != '-') check.code += char(std::toupper((unsigned char)c));
    if (check.code.empty()) {
        check.problem = "TYPE THE ROOM CODE.";
    } else if (check.code.size() != kRoomCodeLength) {
        check.problem = "A ROOM CODE HAS 5 CHARACTERS.";
    } else {
        for (char c : check.code)
            if (kRoomCodeAlphabet.find(c) == std::string_view::npos) {
                check.problem = std::string("NO ROOM CODE HOLDS \"") + c + "\".";
                break;
            }
    }
    return check;
}

std::string cleanPlayerName(std::string_view name) {
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = std::min(sequenceLength((unsigned char)name[i]), name.size() - i);
        const std::string_view cp = name.substr(i, n);
        if (!dropped(cp)) kept += cp;
        i += n;
    }
    const std::size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "Player";
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    std::string cut;
    std::size_t points = 0;
    for (std::size_t i = 0; i < kept.size() && points < kNameLimit; ++points) {
        const std::size_t n = std::min(sequenceLength((unsigned char)kept[i]), kept.size() - i);
        cut += kept.substr(i, n);
        i += n;
    }
    return cut;
}

}  // namespace ts
