#pragma once
// Saves canvases as 8-bit RGBA PNGs through libpng: the bytes depend only on the pixels, so a
// regenerated picture changes only when its drawing does.

#include <string>

#include "canvas.h"

namespace ts::artgen {

/// Writes the canvas as an RGBA PNG; returns false if the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

}  // namespace ts::artgen
