/*
 * Scans the markup once, gathering text into the current run and keeping the open tags on a stack.
 * Each accepted tag first flushes the text before it, then changes the stack, and then the current
 * look is rebuilt from what is still open. Anything not accepted as a tag stays in the text.
 * Stripping uses the same parser, so both agree on what a tag is.
 */
#include "engine/ui/rich_text_markup.h"

#include <charconv>

namespace ts {
namespace {

std::optional<Color> parseHexColor(std::string_view v) {
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    // Alpha starts at 255 and is overwritten only when a fourth pair of digits is given: "#ff8000"
    // reads as 255, 128, 0, 255.
    unsigned channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        const char* first = v.data() + 1 + i * 2;
        auto [end, err] = std::from_chars(first, first + 2, channel[i], 16);
        // The end is checked as well because a pair such as "1g" parses without error but stops
        // after one digit.
        if (err != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color::rgb(int(channel[0]), int(channel[1]), int(channel[2]), int(channel[3]));
}

std::optional<float> parseSize(std::string_view v) {
    float size = 0;
    auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The number must use up the whole value, so "20px" is refused, as are zero and negative
    // sizes.
    if (err != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
    return size;
}

// An open tag. Only the field of `look` that matches `kind` is set and read.
struct Style {
    enum class Kind { Bold, Color, Size } kind;
    TextRun look;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<Style> stack;
    TextRun current;
    auto flush = [&] {
        // No empty runs are produced, so a tag pair with nothing between them leaves none.
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    // Goes from the outermost tag to the innermost, so the inner one wins and the outer value
    // returns once it closes: size 30 inside size 20 falls back to 20.
    auto restyle = [&] {
        TextRun look;
        for (const Style& s : stack) {
            if (s.kind == Style::Kind::Bold) look.bold = true;
            if (s.kind == Style::Kind::Color) look.color = s.look.color;
            if (s.kind == Style::Kind::Size) look.size = s.look.size;
        }
        current.bold = look.bold;
        current.color = look.color;
        current.size = look.size;
    };
    auto close = [&](Style::Kind kind) {
        // The innermost tag of this kind is removed even if other kinds were opened after it, so
        // bold can close while a later size stays in force.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->kind == kind) {
                // A reverse iterator's base lies one element further on, hence the step before
                // converting.
                stack.erase(std::next(it).base());
                return;
            }
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t end = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            current.text += markup[i++];
            continue;
        }
        const std::string_view tag = markup.substr(i + 1, end - i - 1);
        std::optional<Style> opened;
        bool handled = true;
        if (tag == "b") {
            opened = Style{Style::Kind::Bold, {}};
        } else if (tag == "/b") {
            // The flush happens even when nothing matches, so a stray closing tag can split text
            // into two runs of the same look.
            flush(), close(Style::Kind::Bold);
        } else if (tag == "/color") {
            flush(), close(Style::Kind::Color);
        } else if (tag == "/size") {
            flush(), close(Style::Kind::Size);
        } else if (tag.starts_with("color=")) {
            auto c = parseHexColor(tag.substr(6));
            if (c) opened = Style{Style::Kind::Color, TextRun{{}, false, c, {}}};
            handled = c.has_value();
        } else if (tag.starts_with("size=")) {
            auto s = parseSize(tag.substr(5));
            if (s) opened = Style{Style::Kind::Size, TextRun{{}, false, {}, s}};
            handled = s.has_value();
        } else {
            handled = false;
        }
        if (!handled) {
            // Only the bracket itself becomes text and the scan resumes right behind it. In "1 <
            // 2" followed by a bold tag, the first bracket pairs with the tag's end and fails, yet
            // the tag is still found.
            current.text += markup[i++];
            continue;
        }
        if (opened) {
            flush();
            stack.push_back(*opened);
        }
        restyle();
        i = end + 1;
    }
    flush();
    return runs;
}

std::string stripRichText(std::string_view markup) {
    std::string out;
    for (const TextRun& r : parseRichText(markup)) out += r.text;
    return out;
}

}  // namespace ts
