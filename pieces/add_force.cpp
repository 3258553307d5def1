/*
 * Finds the 2D body once at start and pushes it each frame; the forward axis loses its z part, so
 * tilting it out of the xy plane weakens the push.
 */
#include "pieces/add_force.h"

#include "platform/member_table.h"
#include "platform/physics2d.h"

namespace ts {

void AddForce::start() {
    rigidbody = gameObject().getComponent<Rigidbody2D>();
}

void AddForce::update() {
    if (!rigidbody) return;
    Vec3 forward = transform().forward();
    rigidbody->addForce(Vec2{forward.x, forward.y} * strength);
}

void AddForce::inspect(Inspector& in) {
    static const MemberTable<AddForce> members{
        {"rb", &AddForce::rigidbody},
    };
    members.list(*this, in);
}

}  // namespace ts
