#include "engine/render/line_breaking.h"

namespace ts {
namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offsets just past each character of `text`.
std::vector<std::size_t> characterEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || !isContinuation(text[i])) ends.push_back(i);
    return ends;
}

}  // namespace

std::vector<std::string> splitWord(std::string_view word, float width, const TextWidth& measure) {
    std::vector<std::string> pieces;
    const std::vector<std::size_t> ends = characterEnds(word);
    std::size_t start = 0;  // byte offset of the piece being cut
    std::size_t first = 0;  // index in `ends` of the piece's first character
    while (first < ends.size()) {
        // The most characters that fit, found by halving: widths grow with the length.
        std::size_t lo = first, hi = ends.size() - 1;
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            if (measure(word.substr(start, ends[mid] - start)) <= width) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        pieces.emplace_back(word.substr(start, ends[lo] - start));
        start = ends[lo];
        first = lo + 1;
    }
    return pieces;
}

std::vector<std::string> breakParagraph(std::string_view paragraph, float width,
                                        const TextWidth& measure) {
    if (width <= 0 || measure(paragraph) <= width) return {std::string(paragraph)};
    std::vector<std::string> lines;
    std::string current;
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(pos, space - pos);
        pos = space + 1;
        std::string candidate =
            current.empty() ? std::string(word) : current + " " + std::string(word);
        if (measure(candidate) <= width) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) lines.push_back(std::move(current));
        current.clear();
        if (measure(word) <= width) {
            current = std::string(word);
            continue;
        }
        // The word's last piece may share its line with the words after it.
        std::vector<std::string> pieces = splitWord(word, width, measure);
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(std::move(pieces[i]));
        if (!pieces.empty()) current = std::move(pieces.back());
    }
    lines.push_back(std::move(current));
    return lines;
}

}  // namespace ts
