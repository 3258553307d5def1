#pragma once
// The twelve striker skins: a clear rim around a simple motif; skin 0 is plain.

#include "picture.h"

namespace ts::artgen {

constexpr int kStrikerSkins = 12;

/// Adds Striker0.png .. Striker11.png.
void addStrikerPictures(PictureList& out);

}  // namespace ts::artgen
