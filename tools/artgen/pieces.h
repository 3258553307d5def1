#pragma once
// Marbles of both sets, the specular highlight the renderer adds, and the contact shadow.

#include "picture.h"

namespace ts::artgen {

constexpr int kPieceSize = 128;  ///< Marbles, strikers, highlight and shadow are square.

/// Adds Marble1.png, Marble2.png, Highlight.png and Shadow.png.
void addPiecePictures(PictureList& out);

}  // namespace ts::artgen
