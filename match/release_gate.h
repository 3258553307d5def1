#pragma once
// A release that a remote side must see before it counts. In a match against another machine
// both sides fire the same shot from the same board; the shooter's own release is handed to the
// gate, which sends it and fires it, here and there, when the room has accepted it.

#include "platform/math.h"

namespace ts {

/// One shot as the aiming component let it go.
struct StrikerRelease {
    /// Placement along the shooter's base line.
    float x = 0;
    /// Unit vector from the striker toward the finger; the striker flies the other way.
    Vec3 direction;
    /// The pull length after the clamp to the full-power pull.
    float pull = 0;
    /// The power factor of that pull.
    float force = 0;
};

class ReleaseGate {
  public:
    /// The person of side 1 (`player1`) or 2 let `release` go: true when the gate takes it,
    /// so the holder fires nothing now.
    virtual bool holdRelease(bool player1, const StrikerRelease& release) = 0;

  protected:
    ~ReleaseGate() = default;
};

}  // namespace ts
