// Breaking text into lines that fit: between words, and inside a word too wide for a line.

#include "engine/render/line_breaking.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

// Ten units a character, whatever its byte length.
float monospace(std::string_view text) {
    float w = 0;
    for (unsigned char c : text) w += (c & 0xC0) != 0x80 ? 10.f : 0.f;
    return w;
}

TEST(LineBreaking, EveryLineFitsAndNothingIsLost) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits as it is", 200, {"fits as it is"}},
        {"one two three", 70, {"one two", "three"}},
        // A word wider than the line is broken between characters.
        {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        // Its last piece shares a line with what follows; what comes before stays whole.
        {"go abcdefgh up", 50, {"go", "abcde", "fgh", "up"}},
        {"ab cdefghij", 50, {"ab", "cdefg", "hij"}},
        // Never inside a UTF-8 sequence (é is two bytes, one character).
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         30,
         {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        // Narrower than one character: one a line rather than none.
        {"abc", 5, {"a", "b", "c"}},
        {"no width wraps nothing", 0, {"no width wraps nothing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> lines = breakParagraph(c.text, c.width, monospace);
        EXPECT_EQ(lines, c.lines);
        if (c.width < 10) continue;  // narrower than a character: checked above
        for (const std::string& line : lines) EXPECT_LE(monospace(line), c.width) << line;
    }
}

}  // namespace
}  // namespace ts
