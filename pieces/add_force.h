#pragma once
// A test pusher: every frame it pushes its own 2D body along its object's forward axis.

#include "platform/behaviour.h"

namespace ts {

class Rigidbody2D;

class AddForce : public Behaviour {
  public:
    /// Its own 2D body, found at start.
    Ref<Rigidbody2D> rigidbody;

    /// Newtons per unit of the forward axis.
    static constexpr float strength = 5;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
};

}  // namespace ts
