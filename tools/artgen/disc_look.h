#pragma once
// The shared look of round pieces: a low dome lit from the top-left with a darker rim.

#include "canvas.h"

namespace ts::artgen {

/// Shades a flat colour at offset `rel` from the disc centre (in radii, |rel| <= 1). No specular:
/// the renderer adds that on top.
Color litDisc(Color base, V2 rel, float rimDarkening = 0.35f);
/// Coverage-blended choice: `inside` where distance < 0, `outside` elsewhere, anti-aliased.
Color pick(float distance, Color inside, Color outside);

}  // namespace ts::artgen
