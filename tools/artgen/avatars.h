#pragma once
// Friendly flat avatars for both player lists, and the computer opponent's robot.

#include "picture.h"

namespace ts::artgen {

constexpr int kAvatarSize = 256;
constexpr int kAvatarsPerList = 10;

/// Adds Character0..9.png, CharacterB0..9.png and Computer.png.
void addAvatarPictures(PictureList& out);

}  // namespace ts::artgen
