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
/// The size in a PNG file's header, without decoding it; false when it is not a PNG file.
bool readPngSize(const std::filesystem::path& file, int& width, int& height);
/// Whether loadPngFile keeps what it decoded for the next load of the same file (it does unless
/// told otherwise). Turning it off forgets what was kept.
void keepDecodedPictures(bool keep);
/// The file's pixels are kept from an earlier load.
bool decodedPictureKept(const std::filesystem::path& file);

}  // namespace ts
