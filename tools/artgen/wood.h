#pragma once
// Procedural wood colours shared by the board, the tray, the table and the banner.

#include "canvas.h"

namespace ts::artgen {

/// Light maple at a point given in world units, grain running along x.
Color mapleAt(float x, float y);
/// Dark walnut at a point, grain running along x unless `alongY`.
Color walnutAt(float x, float y, bool alongY);
/// The table the board lies on: walnut planks `plankWidth` pixels wide running down the picture,
/// each with its own grain and a dark seam, at pixel p.
Color tableAt(V2 p, float plankWidth);

}  // namespace ts::artgen
