#pragma once
// A 2D rigid body in the x-y plane, moved by the 2D physics world on the fixed step. It has no
// shape and meets nothing: it is pushed by forces and carries its object along (x and y; the
// object's z and rotation are left alone). The 2D world has no gravity unless one is set.

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

class Inspector;

class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);

    /// Adds a continuous force (newtons) for the next physics step; forces added between two
    /// steps sum up, and each step clears them.
    void addForce(Vec2 force);

    /// Kilograms; values of 0 or less count as 1.
    float mass() const { return mass_; }
    void setMass(float kg) { mass_ = kg > 0 ? kg : 1.0f; }
    /// Slows the body by this fraction of its speed each second.
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d < 0 ? 0 : d; }
    /// Multiplies the 2D world's gravity for this body.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s) { gravityScale_ = s; }
    /// Units per second, as of the last physics step.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v);
    /// The force waiting for the next step.
    Vec2 pendingForce() const { return force_; }

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;

  private:
    friend class Physics2DSystem;
    float mass_ = 1;
    float drag_ = 0;
    float gravityScale_ = 1;
    Vec2 velocity_;
    Vec2 force_;
    bool velocitySet_ = false;
};

}  // namespace ts
