#pragma once
// The splash screen: its table and the loading bar.

#include "picture.h"

namespace ts::artgen {

/// 9-slice border of ProgressFrame: half its height, so the bar stretches sideways only.
constexpr int kProgressFrameBorder = 36;
constexpr int kProgressFillInset = 12;   ///< Margin of the channel inside the frame, every side.
constexpr int kProgressFillHeight = 44;  ///< ProgressFill's height; its 9-slice border is half.

/// Adds SplashBackground, ProgressFrame and ProgressFill. Needs the piece and striker pictures.
void addSplashPictures(PictureList& out);

}  // namespace ts::artgen
