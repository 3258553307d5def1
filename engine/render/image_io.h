#pragma once
// Moving pixels between SDL surfaces, PNG files and Image.

#include <filesystem>

#include "platform/rendering.h"

struct SDL_Surface;

namespace ts {

/// The surface's pixels as RGBA (empty image for a null surface or a failed conversion).
Image imageFromSurface(SDL_Surface* surface);
/// A PNG file's pixels as RGBA (empty image when the file is missing or unreadable).
Image loadPngFile(const std::filesystem::path& file);

}  // namespace ts
