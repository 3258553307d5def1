#pragma once
// Stretchable plates the home screen writes on: coin balance, name, price, the tintable shop badge
// and the text field. Every one is a 9-slice whose border holds its rounded corners, so they
// stretch both ways.

#include "picture.h"

namespace ts::artgen {

constexpr int kPlateBorder = 34;       ///< 9-slice border of the 72-pixel-high plates.
constexpr int kSmallPlateBorder = 30;  ///< 9-slice border of the 64-pixel-high plates.

/// Adds CoinPlate, NamePlate, PricePlate, BadgePlate and TextField.
void addPlatePictures(PictureList& out);

}  // namespace ts::artgen
