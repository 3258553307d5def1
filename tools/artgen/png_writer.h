#pragma once
// Minimal PNG encoder (8-bit RGBA) over zlib, so output bytes depend only on the pixels.

#include <string>

#include "canvas.h"

namespace ts::artgen {

/// Writes the canvas as an RGBA PNG; returns false if the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

}  // namespace ts::artgen
