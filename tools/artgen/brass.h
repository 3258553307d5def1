#pragma once
// The polished brass of the hole rims and the interface trim.

#include "canvas.h"

namespace ts::artgen {

/// Brass at lighting `lit`: 0 is the shadowed side, 1 the highlight (clamped).
Color brass(float lit);

}  // namespace ts::artgen
