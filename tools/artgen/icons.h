#pragma once
// 96x96 round icon badges with white glyphs.

#include "picture.h"

namespace ts::artgen {

/// Adds IconBack, IconSettings, IconShare, IconClose, IconSoundOn/Off, IconVibrateOn/Off,
/// IconLock and IconPlay.
void addIconPictures(PictureList& out);

}  // namespace ts::artgen
