#pragma once
// The bottom pointer layer: a press finds the collider under the pointer with a ray from the
// main camera (trigger colliders count); that object's behaviours get onPointerDown, then
// onPointerDrag every later frame while the pointer is held, and onPointerUp when it is lifted,
// wherever that happens.

#include <functional>

#include "engine/input/pointer_layer.h"
#include "platform/object.h"

namespace ts {

class WorldPointerLayer final : public PointerLayer {
  public:
    /// Finds the object whose collider is under a screen point, or nullptr.
    using Picker = std::function<GameObject*(Vec2 screen)>;

    /// Picks with the main camera and the physics world.
    WorldPointerLayer();
    explicit WorldPointerLayer(Picker pick) : pick_(std::move(pick)) {}

    /// The object under the screen point by the camera's ray, or nullptr.
    static GameObject* pickWithCamera(Vec2 screen);

    bool press(Vec2 screen) override;
    void drag(Vec2 screen) override;
    void release(Vec2 screen) override;

  private:
    Picker pick_;
    Ref<GameObject> target_;
};

}  // namespace ts
