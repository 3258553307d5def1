#pragma once
// What a person at the screen does when the game stops for them: taps a full-screen ad's close
// control once it can be closed, and the idle panel's continue button. Each tap is a press one
// frame and a lift the next, through the pointer input path, so the game sees a touch (the idle
// clock restarts) and a finger is never left down to swallow the next shot's press.

#include "platform/math.h"

namespace ts {

class InputSystem;

class InterruptionTaps {
  public:
    explicit InterruptionTaps(InputSystem& input) : input_(input) {}

    /// Queues this frame's part of a tap; true while something covers the match (the player's
    /// finger is busy with it, or there is nothing to shoot through).
    bool beforeFrame();
    /// Taps on full-screen ads and on the idle panel so far.
    int adTaps() const { return adTaps_; }
    int idleTaps() const { return idleTaps_; }

    /// The screen point a finger presses to continue from the idle panel, when it is up.
    static bool idleContinuePoint(Vec2& at);

  private:
    void press(Vec2 at);

    InputSystem& input_;
    bool down_ = false;
    Vec2 at_;
    int adTaps_ = 0, idleTaps_ = 0;
};

}  // namespace ts
