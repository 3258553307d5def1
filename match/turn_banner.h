#pragma once
// Where the turn banner shows: over the panel of the side whose turn it is, off the board, so the
// rack stays readable while it plays.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class TurnBanner : public Behaviour {
  public:
    /// Anchor points (shares of the canvas, 0..1) over player 1's and player 2's panels.
    Vec2 player1Anchor{0.5f, 0.5f}, player2Anchor{0.5f, 0.5f};

    /// Moves the banner over the panel of player 1 (or player 2).
    void placeFor(bool player1);
    void inspect(Inspector& in) override;
};

}  // namespace ts
