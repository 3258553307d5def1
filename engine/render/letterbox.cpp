/*
 * Scales by the tighter axis and centres the result: a 400x300 screen in a 1000x600 window gets
 * scale 2 and x 100.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace ts {

Letterbox fitLetterbox(Vec2 window, Vec2 screen) {
    if (window.x <= 0 || window.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return {{0, 0, screen.x, screen.y}, 1};
    const float scale = std::min(window.x / screen.x, window.y / screen.y);
    const float w = screen.x * scale, h = screen.y * scale;
    return {{(window.x - w) / 2, (window.y - h) / 2, w, h}, scale};
}

}  // namespace ts
