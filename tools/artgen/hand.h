#pragma once
// The pointing hand the tutorial shows wherever the player touches the screen.

#include "canvas.h"

namespace ts::artgen {

/// Draws a hand whose index fingertip is at `tip`; `scale` 1 is about 150 pixels from fingertip
/// to cuff, `radians` turns it clockwise from pointing straight up.
void drawHand(Canvas& c, V2 tip, float scale, float radians);
/// Rings spreading from a touch at `at`, `radius` the outer one.
void drawTouch(Canvas& c, V2 at, float radius);

}  // namespace ts::artgen
