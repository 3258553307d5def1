#pragma once
// The driver's click as a finger makes it: the button must be where a finger can reach it (on
// screen, not under a full-screen ad, not under another control or panel that would take the
// press), and the click is a tap queued on the pointer, the way a finger's arrives: pressed in
// the next frame, lifted in the one after. Whatever watches the pointer frame by frame (the idle
// clock, a swipe) sees the press before the button acts, as it sees a finger's.

#include <string>

#include "platform/math.h"

namespace ts {

class GameObject;

/// Frames a click takes to act: the press frame and the lift frame.
inline constexpr int kClickFrames = 2;

struct FingerClick {
    /// Why a finger could not click the button; empty when the tap is queued.
    std::string refused;
    /// Where the finger presses (pixels).
    Vec2 at;
};

/// Where a finger would press the button on `object` now, or why it cannot.
FingerClick reachAsFinger(GameObject& object);
/// Queues a tap on the button on `object` as a finger would make it, or says why it cannot.
FingerClick clickAsFinger(GameObject& object);

}  // namespace ts
