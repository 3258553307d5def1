#pragma once
// Input for tests and the automation driver. Everything injected is queued exactly like an SDL
// event and takes effect at the start of the next frame.

#include <string_view>

#include "engine/input/input_system.h"
#include "engine/input/key_names.h"

namespace ts {

class InputInjector {
  public:
    explicit InputInjector(InputSystem& input) : input_(input) {}

    /// The primary pointer goes down, moves, or is lifted at a screen point (pixels).
    void pointerDown(Vec2 screen) { input_.push(PointerDownEvent{screen}); }
    void pointerMove(Vec2 screen) { input_.push(PointerMoveEvent{screen}); }
    void pointerUp(Vec2 screen) { input_.push(PointerUpEvent{screen}); }
    /// Holds or releases a named key ("back", "e", "backspace").
    void key(std::string_view name, bool held) {
        input_.push(KeyEvent{normalizeKeyName(name), held, false});
    }
    /// Types UTF-8 text into whatever has the keyboard focus.
    void type(std::string_view text) { input_.push(TextEvent{std::string(text)}); }

  private:
    InputSystem& input_;
};

}  // namespace ts
