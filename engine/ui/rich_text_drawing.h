#pragma once
// Lays styled runs out in lines (wrapped at spaces to the rectangle's width, '\n' breaks) and
// draws them aligned inside the rectangle.

#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/rich_text_markup.h"

namespace ts {

/// `base` gives the size, colour and alignment of text outside any tag; run sizes are in
/// canvas units and become pixels through `pixelScale`.
void drawRichText(Painter& painter, const std::vector<TextRun>& runs, const PixelRect& rect,
                  const TextStyle& base, float pixelScale);

}  // namespace ts
