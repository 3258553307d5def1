#pragma once
// The tutorial's illustrated steps, drawn from the match's own board, pieces and aiming pictures.
// They carry no words: the game writes each step's caption beside its picture.

#include "picture.h"

namespace ts::artgen {

constexpr int kTutorialWidth = 600, kTutorialHeight = 520;

/// Adds Tutorial1.png (place the striker with the slider), Tutorial2.png (drag back to aim and set
/// the power), Tutorial3.png (release: your marble drops into a hole and goes to your tray) and
/// Tutorial4.png (nine in the tray wins). Needs the board, piece, striker, overlay and ui pictures.
void addTutorialPictures(PictureList& out);

}  // namespace ts::artgen
