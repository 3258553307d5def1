#pragma once
// Pointer and key input, sampled once a frame at the start of the frame. The pointer is the
// mouse's left button or the first finger on a touch screen; positions are screen pixels with
// (0, 0) at the top-left corner and y growing downward.
//
// Keys are named: "back" (Escape on a desktop, the device's back button on a phone), single
// letters and digits ("e", "E" and "e" are the same key), "space", "return", "backspace",
// "delete", "left", "right", "home", "end", "tab".

#include <string>
#include <string_view>

#include "platform/math.h"

namespace ts {

class Input {
  public:
    /// Where the pointer is (or was last seen), in screen pixels.
    static Vec2 pointerPosition();
    /// The pointer is down this frame.
    static bool pointerHeld();
    /// The pointer went down this frame.
    static bool pointerPressed();
    /// The pointer was lifted this frame.
    static bool pointerReleased();
    /// Real time since start (seconds) of the latest frame in which the pointer was down,
    /// whatever it landed on (a full-screen ad included), or of the latest control clicked by the
    /// automation driver; 0 before the first touch. This is the player's presence, for the idle
    /// watch: game controls read pointerHeld, which a full-screen ad blocks.
    static double lastTouchTime();

    /// The named key is down this frame.
    static bool getKey(std::string_view key);
    /// The named key went down this frame.
    static bool getKeyDown(std::string_view key);
    /// The named key was released this frame.
    static bool getKeyUp(std::string_view key);

    /// Text typed this frame (UTF-8), in typing order.
    static const std::string& inputString();
};

}  // namespace ts
