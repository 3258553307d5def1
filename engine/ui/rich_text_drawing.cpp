/*
 * Breaks styled runs into lines and paints them in two passes. The first splits each run into
 * words, breaks those too wide for the rectangle, and appends each word to the last line or to a
 * new one. The second needs every line's width and height, because alignment depends on them, and
 * draws line by line, piece by piece.
 */
#include "engine/ui/rich_text_drawing.h"

#include <algorithm>

#include "engine/render/line_breaking.h"

namespace ts {
namespace {

// `run` is the index of the source run, which lets neighbouring words of one run merge into a
// single draw call.
struct Piece {
    std::size_t run = 0;
    std::string text;
    TextStyle style;
    float width = 0, height = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0;
};

// Bold can be added to the base but not taken away. A run's alpha is multiplied by the base's, so
// coloured words fade with their label: 0.5 in a label at 0.5 gives 0.25. `base.size` is already
// in pixels; a run's size is not. Wrapping is off because the lines are broken here.
TextStyle styleOf(const TextRun& run, const TextStyle& base, float pixelScale) {
    TextStyle s = base;
    s.bold = base.bold || run.bold;
    if (run.color)
        s.color = {run.color->r, run.color->g, run.color->b, run.color->a * base.color.a};
    if (run.size) s.size = *run.size * pixelScale;
    s.wrap = false;
    return s;
}

// Words keep their trailing space, so a line is the concatenation of its pieces.
std::vector<std::string> splitWords(const std::string& text) {
    // "a b\nc" becomes "a ", "b", "\n", "c": a break is a word of its own, which the callers test
    // for.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == '\n') {
            if (!word.empty()) words.push_back(word);
            words.emplace_back("\n");
            word.clear();
            continue;
        }
        word += c;
        if (c == ' ') {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Words wider than the rectangle broken between characters, so none runs past its sides.
std::vector<std::string> fittingWords(std::vector<std::string> words, float width,
                                      const TextWidth& measure) {
    std::vector<std::string> out;
    for (std::string& word : words) {
        if (word == "\n" || measure(word) <= width + 0.5f) {
            out.push_back(std::move(word));
            continue;
        }
        for (std::string& piece : splitWord(word, width, measure)) out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace

void drawRichText(Painter& painter, const std::vector<TextRun>& runs, const PixelRect& rect,
                  const TextStyle& base, float pixelScale) {
    std::vector<Line> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const TextStyle style = styleOf(run, base, pixelScale);
        const float lh = painter.lineHeight(style);
        const TextWidth measure = [&](std::string_view t) {
            return painter.measureText(t, style).x;
        };
        for (const std::string& word : fittingWords(splitWords(run.text), rect.w, measure)) {
            if (word == "\n") {
                // A blank line takes the height of the run holding the break; without it the line
                // would collapse to nothing.
                if (lines.back().height == 0) lines.back().height = lh;
                newLine();
                continue;
            }
            const float w = measure(word);
            // The first word of a line is placed without this test, so a wide one cannot leave an
            // empty line above it.
            if (!lines.back().pieces.empty() && lines.back().width + w > rect.w + 0.5f) newLine();
            Line& line = lines.back();
            if (!line.pieces.empty() && line.pieces.back().run == r) {
                line.pieces.back().text += word;
                line.pieces.back().width += w;
            } else {
                line.pieces.push_back({r, word, style, w, lh});
            }
            line.width += w;
            line.height = std::max(line.height, lh);
        }
    }
    if (lines.back().pieces.empty() && lines.size() > 1) lines.pop_back();

    float total = 0;
    for (const Line& l : lines) total += l.height;
    float y = rect.y;
    // Text taller than the rectangle gives a negative offset and sticks out equally at both ends;
    // 60 in a height of 100 starts 20 down.
    if (base.valign == VAlign::Middle) y += (rect.h - total) / 2;
    if (base.valign == VAlign::Bottom) y += rect.h - total;
    for (const Line& line : lines) {
        float x = rect.x;
        if (base.align == HAlign::Center) x += (rect.w - line.width) / 2;
        if (base.align == HAlign::Right) x += rect.w - line.width;
        for (const Piece& p : line.pieces) {
            // Smaller runs sit on the line's baseline.
            painter.drawText(p.text, Vec2{x, y + line.height - p.height}, p.style);
            x += p.width;
        }
        y += line.height;
    }
}

}  // namespace ts
