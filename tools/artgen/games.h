#pragma once
// Icons of the studio's other games, for the more-games panel's cards.

#include "picture.h"

namespace ts::artgen {

constexpr int kGameIconSize = 256;

/// Adds GamePebbleDrift, GameLanternHop, GameHarborStack and GameTumbleshot. Needs the board,
/// piece and striker pictures.
void addGamePictures(PictureList& out);

}  // namespace ts::artgen
