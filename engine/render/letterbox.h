#pragma once
// Fitting the logical screen into a window of another shape: scaled to fit whole, centred,
// with bars on the two sides that are left over.

#include "engine/render/painter.h"

namespace ts {

struct Letterbox {
    PixelRect viewport;  ///< where the screen lands in the window, window pixels
    float scale = 1;     ///< window pixels per screen pixel

    /// The screen point under a window point (may lie outside the screen, over a bar).
    Vec2 toScreen(Vec2 window) const {
        return {(window.x - viewport.x) / scale, (window.y - viewport.y) / scale};
    }
    Vec2 toWindow(Vec2 screen) const {
        return {viewport.x + screen.x * scale, viewport.y + screen.y * scale};
    }
};

/// The letterbox of a `screen`-sized picture in a `window`-sized area (both in pixels).
Letterbox fitLetterbox(Vec2 window, Vec2 screen);

}  // namespace ts
