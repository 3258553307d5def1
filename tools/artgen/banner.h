#pragma once
// The title logo and the share banner.

#include "picture.h"

namespace ts::artgen {

/// Draws the 768x256 title "TUMBLESHOT".
Canvas drawLogo();
/// Adds Pictures/Logo.png and CompanyAssest/Banner.png.
void addBannerPictures(PictureList& out);

}  // namespace ts::artgen
