#pragma once
// Something the pointer can land on: the full-screen ad, the UI, the world's colliders. The
// input system offers each press to its layers from the top down; the first that takes it gets
// the drags and the release of that press, wherever the pointer goes.

#include "platform/math.h"

namespace ts {

class PointerLayer {
  public:
    virtual ~PointerLayer() = default;
    /// The pointer went down at `screen` (pixels): true when this layer takes the press.
    virtual bool press(Vec2 screen) = 0;
    /// Every later frame while the taken press is held.
    virtual void drag(Vec2 screen) { (void)screen; }
    /// The taken press ended at `screen`.
    virtual void release(Vec2 screen) { (void)screen; }
};

}  // namespace ts
