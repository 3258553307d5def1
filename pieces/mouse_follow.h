#pragma once
// The pointer follower (the human striker's aim point A): while a match is in play it stands
// under the pointer at a fixed depth.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class mouseFollow : public Behaviour {
  public:
    /// Fixed depth of the follower.
    float offset = -0.8f;
    /// The pointer's last position in the world.
    Vec3 tempPos;

    /// Distance from the camera at which the pointer is turned into a world point.
    static constexpr float pointerDistance = 10;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
