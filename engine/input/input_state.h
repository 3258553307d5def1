#pragma once
// What the input looks like this frame: the pointer, held keys and their edges, typed text.
// Events are applied in order at the start of a frame; an event that would undo an edge already
// made this frame (a release right after a press) waits for the next frame, together with every
// event after it, so that each frame sees at most one change of each button and nothing is lost.
// A pointer move after this frame's press or release waits too: an edge is judged where it was.

#include <deque>
#include <set>
#include <string>

#include "engine/input/input_event.h"

namespace ts {

class InputState {
  public:
    /// Starts a frame: clears the edges and the typed text, then applies queued events until one
    /// must wait. Events left in `queue` belong to later frames.
    void beginFrame(std::deque<InputEvent>& queue);

    Vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }

    bool key(const std::string& name) const { return held_.count(name) > 0; }
    bool keyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool keyUp(const std::string& name) const { return up_.count(name) > 0; }
    /// Typed text this frame; backspace appears as '\b' and return as '\n', in typing order.
    const std::string& typed() const { return typed_; }

  private:
    /// False when the event has to wait for the next frame.
    bool apply(const InputEvent& event);
    bool applyKey(const KeyEvent& key);

    Vec2 pointerPosition_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    std::set<std::string> held_, down_, up_;
    std::string typed_;
};

}  // namespace ts
