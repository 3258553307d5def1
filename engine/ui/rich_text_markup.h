#pragma once
// The markup of a rich-text label: <b>…</b>, <color=#rrggbb[aa]>…</color>, <size=N>…</size>.
// Tags nest; an unknown or malformed tag is shown as plain text, and an unmatched closing tag
// is ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace ts {

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  ///< the label's colour when empty
    std::optional<float> size;   ///< the label's font size when empty
};

std::vector<TextRun> parseRichText(std::string_view markup);
/// The text as it reads, without tags.
std::string stripRichText(std::string_view markup);

}  // namespace ts
