#pragma once
// Procedural wood colours shared by the board, the tray and the banner.

#include "canvas.h"

namespace ts::artgen {

/// Light maple at a point given in world units, grain running along x.
Color mapleAt(float x, float y);
/// Dark walnut at a point, grain running along x unless `alongY`.
Color walnutAt(float x, float y, bool alongY);

}  // namespace ts::artgen
