#pragma once
// How a piece that has entered a hole is seen to drop in: the camera looks straight down the
// holes, so the fall itself would not show; the piece shrinks instead, slowly at the lip and
// quickly as it falls.

#include "platform/math.h"

namespace ts {

struct HoleDrop {
    /// Seconds to drop out of sight.
    float seconds = 0.35f;
    /// Its size then, as a share of its own.
    float finalSize = 0.45f;

    /// How far into the drop it is `t` seconds after it entered (0 at the lip, 1 at the end).
    constexpr float progress(float t) const {
        const float k = math::clamp01(seconds > 0 ? t / seconds : 1);
        return k * k;
    }
    /// Its size `t` seconds after it entered, as a share of its own.
    constexpr float sizeAt(float t) const { return 1 - (1 - finalSize) * progress(t); }
};

}  // namespace ts
