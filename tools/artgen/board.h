#pragma once
// The board seen from above.
//
// Board.png covers world x, y in [-kBoardExtent, kBoardExtent]; world (x, y) maps to pixel
//   px = (x + kBoardExtent) / (2 kBoardExtent) * size,   py = (kBoardExtent - y) / (2 kBoardExtent)
//   * size
// so world +y is toward the top of the image.

#include "picture.h"

namespace ts::artgen {

constexpr int kBoardSize = 1024;       ///< Board.png is square.
constexpr float kBoardExtent = 1.12f;  ///< Half-width of the picture in world units.
constexpr float kSurfaceHalf = 1.0f;   ///< Half-width of the playing surface.
constexpr float kHoleCentre = 0.91f;   ///< |x| and |y| of the four hole centres.
constexpr float kHoleRadius = 0.09f;   ///< Radius of a hole.

/// World point to pixel for a board picture of `size` pixels.
V2 boardToPixel(float x, float y, int size = kBoardSize);

/// Draws the full board picture.
Canvas drawBoard();
/// Adds Board.png.
void addBoardPictures(PictureList& out);

}  // namespace ts::artgen
