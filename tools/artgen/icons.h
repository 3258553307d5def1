#pragma once
// 96x96 round icon badges with white glyphs.

#include "picture.h"

namespace ts::artgen {

/// Adds IconBack, IconSettings, IconShare, IconClose, IconSoundOn/Off, IconVibrateOn/Off,
/// IconLock, IconPlay, and for the home screen IconProfile, IconShop, IconMoreGames, IconRate,
/// IconPrivacy, IconUpdate, IconWatchAd, IconCheck (in use), IconEdit and IconAdd (more coins).
void addIconPictures(PictureList& out);

}  // namespace ts::artgen
