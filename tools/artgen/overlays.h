#pragma once
// White shapes the code tints: disc, timer ring, power circle, red zone and aiming arrow.

#include "picture.h"

namespace ts::artgen {

/// Adds Disc.png, Ring.png, PowerCircle.png, RedZone.png and Arrow.png.
void addOverlayPictures(PictureList& out);

}  // namespace ts::artgen
