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
    Vec3 pointerInWorld;

    /// Distance from the camera at which the pointer is turned into a world point.
    static constexpr float pointerDistance = 10;

    /// Stands under the pointer now (the aiming component's drag and release, which run before
    /// this frame's update, measure the pull from here).
    void follow();

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
