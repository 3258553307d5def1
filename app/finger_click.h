#pragma once
// The driver's click as a finger makes it: the button must be where a finger can reach it (on
// screen, not under a full-screen ad, not under another control or panel that would take the
// press), and the press and lift go through the same UI pointer code a finger's do. The click
// happens at once, without a frame, so scripts see its effect in their next request.

#include <string>

#include "platform/math.h"

namespace ts {

class GameObject;

struct FingerClick {
    /// Why a finger could not click the button; empty when it did.
    std::string refused;
    /// Where the finger pressed (pixels).
    Vec2 at;
};

/// Clicks the button on `object` as a finger would, or says why it cannot.
FingerClick clickAsFinger(GameObject& object);

}  // namespace ts
