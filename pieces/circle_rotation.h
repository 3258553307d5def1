#pragma once
// A decoration that follows its parent's child 1 (the striker body under a holder), slightly
// below, to the right and behind it, every frame. It turns nothing, whatever its name says.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class circleRotation : public Behaviour {
  public:
    /// Where the decoration sits relative to the followed object.
    static constexpr Vec3 followOffset{-0.007f, -0.029f, 0.05f};

    void update() override;
};

}  // namespace ts
