#pragma once
// Rectangle checks the layout and contrast tests share: containment with half a unit of slack,
// the overlapping area, and whether an object lies below another.

#include <algorithm>

#include "platform/object.h"
#include "platform/ui.h"

namespace ts::test {

inline bool inside(const UiRect& inner, const UiRect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

inline float overlapArea(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return std::max(w, 0.0f) * std::max(h, 0.0f);
}

/// `o` is `root` or lies below it.
inline bool isBelow(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace ts::test
