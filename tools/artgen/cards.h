#pragma once
// Stretchable cards of the home screen's lists and the pieces that go over them.

#include "picture.h"

namespace ts::artgen {

constexpr int kCardBorder = 44;       ///< 9-slice border of ShopCard and GameCard.
constexpr int kSelectionBorder = 48;  ///< 9-slice border of Selection.

/// Adds ShopCard (a striker in the shop), GameCard (an entry of the more-games list), Selection
/// (the glow around the chosen item) and Backdrop (the dimming behind modal panels).
void addCardPictures(PictureList& out);

}  // namespace ts::artgen
