/*
 * Holds the component's side of a 2D body: values and pending changes wait here until
 * Physics2DSystem takes them at its next step.
 */
#include "engine/physics2d/physics2d_system.h"
#include "platform/inspector.h"
#include "platform/physics2d.h"

namespace ts {

// The pending force is not copied, while the velocity reaches the new body through its definition.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      gravityScale_(o.gravityScale_),
      velocity_(o.velocity_) {}

void Rigidbody2D::addForce(Vec2 force) {
    force_ = force_ + force;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody2D::inspect(Inspector& in) {
    in.field("mass", mass_);
    in.field("drag", drag_);
    in.field("gravityScale", gravityScale_);
    // Edits go to a copy, so a change passes through setVelocity and raises the flag pushState
    // looks for.
    Vec2 v = velocity_;
    in.field("velocity", v);
    if (!(v == velocity_)) setVelocity(v);
}

void Rigidbody2D::onLive(bool live) {
    Physics2DSystem::bodyLive(*this, live);
}

}  // namespace ts
