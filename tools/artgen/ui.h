#pragma once
// Interface pieces: panel, button, coin and the marble tray.

#include "picture.h"

namespace ts::artgen {

constexpr int kPanelBorder = 40;   ///< 9-slice border of Panel.png.
constexpr int kButtonBorder = 24;  ///< 9-slice border of Button.png.

/// Adds Panel.png, Button.png, Coin.png and Tray.png.
void addUiPictures(PictureList& out);

}  // namespace ts::artgen
