#pragma once
// Breaking a paragraph into lines that fit a width, for any way of measuring text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

/// The width of a run of UTF-8 text, in the caller's units.
using TextWidth = std::function<float(std::string_view)>;

/// `paragraph` (no '\n') in lines no wider than `width`: as many space-separated words as fit;
/// a word wider than a line is broken between characters, so nothing runs past the sides.
std::vector<std::string> breakParagraph(std::string_view paragraph, float width,
                                        const TextWidth& measure);

/// `word` cut between characters into pieces no wider than `width`, each at least one
/// character; a UTF-8 sequence is never split.
std::vector<std::string> splitWord(std::string_view word, float width, const TextWidth& measure);

}  // namespace ts
