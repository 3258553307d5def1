#pragma once
// The canvases and animators now live in the world, in the order they joined.

#include <vector>

#include "platform/ui.h"

namespace ts {

class UiRegistry {
  public:
    static void add(Canvas& canvas);
    static void remove(Canvas& canvas);
    static void add(Animator& animator);
    static void remove(Animator& animator);

    /// Live canvases that are not inside another canvas, in drawing order (sortingOrder, then
    /// hierarchy order).
    static std::vector<Canvas*> rootCanvases();
    static std::vector<Animator*> animators();
};

}  // namespace ts
