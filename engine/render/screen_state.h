#pragma once
// What Screen reports: set by the live render system, defaults without one.

#include <functional>

#include "platform/rendering.h"

namespace ts {

struct ScreenState {
    int width = 450;
    int height = 800;
    bool keepAwake = false;
    /// Reads the last drawn frame; empty without a render system.
    std::function<Image()> capture;
};

ScreenState& screenState();

}  // namespace ts
