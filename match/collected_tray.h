#pragma once
// A side's tray on the match screen (the UI object tagged "Transform1" or "Transform2"): shows
// every marble the side has collected, one slot each, once its flying picture has landed. A
// flight moves its world position under its centre on screen first, so it starts or ends there.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class UiImage;

class CollectedTray : public Behaviour {
  public:
    /// Player 1's tray (else player 2's).
    bool player1 = true;
    /// The slots' marble pictures, first to last; slot k shows the (k+1)-th marble collected.
    std::vector<Ref<UiImage>> slots;

    /// A picture sets off toward this tray: the slot it will fill.
    int beginLanding();
    /// A picture that set off has landed or gone.
    void endLanding();
    /// The world point over slot `k` (the tray's own position without that slot).
    Vec3 slotPoint(int k) const;
    /// Credited marbles whose pictures have landed (or never flew).
    int landed() const;
    /// Marbles shown now: those landed, as far as the slots go.
    int shown() const;
    /// Moves the tray object under the tray's centre on screen (before a flight from or to it).
    void followScreen();

    void update() override;
    void inspect(Inspector& in) override;

  private:
    int collected() const;
    /// The world point over the centre of a UI object.
    Vec3 worldOver(const GameObject& ui) const;
    int incoming_ = 0;
    /// Marbles shown at the last update (-1 before the first).
    int shownLast_ = -1;
};

}  // namespace ts
