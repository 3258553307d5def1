#pragma once
// A decoration that follows the striker body under its holder, slightly below, to the right and
// behind it, every frame. It turns nothing, whatever its name says.

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object.h"

namespace ts {

class circleRotation : public Behaviour {
  public:
    /// Where the decoration sits relative to the followed object.
    static constexpr Vec3 followOffset{-0.007f, -0.029f, 0.05f};

    /// The object followed (the holder's striker body), set by the builder.
    Ref<GameObject> followed;

    void update() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
