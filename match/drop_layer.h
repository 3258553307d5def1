#pragma once
// The layer of the match screen that flying marble pictures are drawn on: above the turn banner
// and the side panels, below the foul notice and the panels that stop the match. A picture lives
// in the world (its flight is in board units); the layer draws it over its world point.

#include <memory>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class Sprite;
class UiImage;

class DropLayer : public Behaviour {
  public:
    /// The layer of the running match screen, or nullptr.
    static DropLayer* live();

    /// A new picture of `sprite` on the layer, not shown until placed.
    UiImage& addPicture(std::shared_ptr<Sprite> sprite);
    /// Shows `picture` centred over the world point `at`, `worldSize` across, tinted `color`.
    void place(UiImage& picture, Vec3 at, Vec2 worldSize, Color color) const;
};

}  // namespace ts
