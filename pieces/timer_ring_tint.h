#pragma once
// Colours a side's turn-timer ring by the time it has left: green, through amber, to red over
// the last five seconds of a 20-second turn; and shows those last seconds as a number while the
// ring counts.

#include "platform/behaviour.h"

namespace ts {

class Text;
class UiImage;

class TimerRingTint : public Behaviour {
  public:
    /// Share of the turn (the ring's fill) below which the ring starts to turn.
    float warnBelow = 0.25f;
    /// Seconds left at and below which the number shows.
    float showSecondsBelow = 5;
    /// The badge that holds the number (shown only then), and the number's label.
    Ref<GameObject> secondsBadge;
    Ref<Text> secondsLabel;

    void awake() override;
    void update() override;
    void inspect(Inspector& in) override;

    /// The ring's colour at a fill amount (0..1).
    Color colourAt(float fill) const;

  private:
    void showSeconds();
    Ref<UiImage> ring_;
};

}  // namespace ts
