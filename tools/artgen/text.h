#pragma once
// Text as coverage masks (DejaVu via SDL2_ttf), plus mask filters for outlines and shadows.

#include <string>

#include "canvas.h"

namespace ts::artgen {

enum class FontFace { Regular, Bold };

/// Renders UTF-8 text at the given pixel size into a mask with `pad` empty pixels on every side.
Mask renderText(const std::string& text, FontFace face, int size, int pad = 0);
/// Width in pixels of the rendered text at that size.
int textWidth(const std::string& text, FontFace face, int size);
/// Grows the mask by a disc of the given radius (outlines).
Mask dilate(const Mask& mask, float radius);
/// Three-pass box blur of the given radius (approximates a Gaussian; shadows, glows).
Mask blur(const Mask& mask, int radius);
/// Places `src` into a larger mask at (x, y), keeping the maximum coverage.
void merge(Mask& dst, const Mask& src, int x, int y);

}  // namespace ts::artgen
