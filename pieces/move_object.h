#pragma once
// A waypoint holder: remembers its first waypoint as the next one. It moves nothing.

#include <vector>

#include "platform/behaviour.h"

namespace ts {

class moveObject : public Behaviour {
  public:
    /// Waypoints (scene data).
    std::vector<Ref<GameObject>> positions;
    /// The waypoint to go to next; empty without waypoints.
    Ref<GameObject> NextPos;

    /// Moves nothing.
    void MoveGameObject() {}

    void start() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
