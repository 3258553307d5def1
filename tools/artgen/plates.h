#pragma once
// Stretchable plates the home screen writes on: coin balance, name, price, the tintable shop
// badge, the text field and the title ribbon. Each is a 9-slice whose border holds its rounded
// corners or its ends.

#include "picture.h"

namespace ts::artgen {

constexpr int kPlateBorder = 34;       ///< 9-slice border of the 72-pixel-high plates.
constexpr int kSmallPlateBorder = 30;  ///< 9-slice border of the 64-pixel-high plates.

constexpr int kRibbonHeight = 96;  ///< Ribbon's height; its border is half, it stretches sideways.

/// Adds CoinPlate, NamePlate, PricePlate, BadgePlate, TextField and Ribbon (a panel's title).
void addPlatePictures(PictureList& out);

}  // namespace ts::artgen
