#include "pieces/add_force.h"

#include "platform/member_table.h"
#include "platform/physics2d.h"

namespace ts {

void AddForce::start() {
    rb = gameObject().getComponent<Rigidbody2D>();
}

void AddForce::update() {
    if (!rb) return;
    Vec3 forward = transform().forward();
    rb->addForce(Vec2{forward.x, forward.y} * strength);
}

void AddForce::inspect(Inspector& in) {
    static const MemberTable<AddForce> members{
        {"rb", &AddForce::rb},
    };
    members.list(*this, in);
}

}  // namespace ts
