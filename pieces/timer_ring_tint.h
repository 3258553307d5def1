#pragma once
// Colours a side's turn-timer ring by the time it has left: green, through amber, to red over
// the last five seconds of a 20-second turn.

#include "platform/behaviour.h"

namespace ts {

class UiImage;

class TimerRingTint : public Behaviour {
  public:
    /// Share of the turn (the ring's fill) below which the ring starts to turn.
    float warnBelow = 0.25f;

    void awake() override;
    void update() override;
    void inspect(Inspector& in) override;

    /// The ring's colour at a fill amount (0..1).
    Color colourAt(float fill) const;

  private:
    Ref<UiImage> ring_;
};

}  // namespace ts
