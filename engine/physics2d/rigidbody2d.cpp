/*
 * Holds the component's side of a 2D body: forces and velocities wait in its fields until the next
 * fixed step takes them.
 */
#include "engine/physics2d/physics2d_system.h"
#include "platform/member_table.h"
#include "platform/physics2d.h"

namespace ts {

// A pending force is not copied; the velocity is, and a new Box2D body starts with it.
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
    // Without this flag the step would overwrite the new velocity with Box2D's old one.
    velocitySet_ = true;
}

void Rigidbody2D::inspect(Inspector& in) {
    using M = MemberTable<Rigidbody2D>;
    static const M members{
        {"mass", &Rigidbody2D::mass_},
        {"drag", &Rigidbody2D::drag_},
        {"gravityScale", &Rigidbody2D::gravityScale_},
        M::property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity),
    };
    members.list(*this, in);
}

void Rigidbody2D::onLive(bool live) {
    Physics2DSystem::bodyLive(*this, live);
}

}  // namespace ts
