#pragma once
// The top pointer layer: a full-screen ad takes every press; a press on its close control
// closes it.

#include "engine/input/pointer_layer.h"

namespace ts {

class InputSystem;

class AdPointerLayer final : public PointerLayer {
  public:
    explicit AdPointerLayer(const InputSystem& input) : input_(input) {}
    /// A full-screen ad covers the game now.
    static bool adCoversGame();
    bool press(Vec2 screen) override;

  private:
    const InputSystem& input_;
};

}  // namespace ts
