#pragma once
// The small picture of a marble that flies from a hole to a side's tray (a credit), or from a
// tray back to the board (a foul's return), fading as it goes, and then destroys itself.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class PocketedMarble : public Behaviour {
  public:
    /// Player 1's and player 2's trays ("Transform1", "Transform2"), found at start.
    Ref<GameObject> type1Pos, type2Pos;
    /// Length of a flight, in flight-time units.
    float totalTime = 3;
    /// Flight time so far.
    float elapsedTime = 0;
    /// Where a returned marble was put on the board.
    Vec3 instantiatedPos;
    /// Flying from the hole to player 1's / player 2's tray.
    bool isPunk1 = false, isPunk2 = false;
    /// Flying from player 1's / player 2's tray back to the board.
    bool isBack1 = false, isBack2 = false;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    /// One frame of a flight to a tray; true when it arrived.
    bool flyToTray(const Ref<GameObject>& tray, float t, float dt);
    /// One frame of a return flight from a tray; true when it arrived.
    bool flyBack(const Ref<GameObject>& tray, float t, float dt);
    void fade(float alphaLoss);
};

}  // namespace ts
