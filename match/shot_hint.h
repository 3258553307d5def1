#pragma once
// A short hint for a newcomer: when the match's first turn has gone untouched for a few seconds,
// a bubble near player 1's striker says how to shoot. The first touch removes it for good.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class ShotHint : public Behaviour {
  public:
    /// The bubble (a UI object below this one), shown near the striker.
    Ref<GameObject> bubble;
    /// Seconds of an untouched first turn before the hint shows.
    float showAfter = 4;
    /// Canvas units from the striker's centre to the bubble's centre.
    Vec2 offset{0, -120};

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    bool wanted();
    void placeOverStriker();
    /// The last touch before the match began: a later one is this match's first.
    double touchAtStart_ = 0;
    /// The first turn is over or was touched: the hint never shows again.
    bool done_ = false;
};

}  // namespace ts
