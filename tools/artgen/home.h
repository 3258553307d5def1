#pragma once
// The home screen's own pictures: its table, the two big play buttons, the character frame, the
// update panel's illustration and a heap of coins.

#include "picture.h"

namespace ts::artgen {

constexpr int kScreenPictureWidth = 720, kScreenPictureHeight = 1280;  ///< Full-screen pictures.
constexpr int kPlayButtonWidth = 520, kPlayButtonHeight = 220;
constexpr int kCharacterFrameSize = 288;
constexpr int kCharacterFrameOpening = 236;  ///< Diameter of the clear middle the avatar fills.

/// Adds HomeBackground, PlayVsComputer, PlayVsPlayer, CharacterFrame, UpdateArt and CoinPile.
/// Needs the board, piece, striker, avatar and coin pictures.
void addHomePictures(PictureList& out);

}  // namespace ts::artgen
