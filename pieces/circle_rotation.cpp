/*
 * Places its object at the followed object's position plus a fixed world offset each frame, and
 * leaves it alone while nothing is followed.
 */
#include "pieces/circle_rotation.h"

#include "platform/member_table.h"

namespace ts {

void circleRotation::update() {
    if (!followed) return;
    transform().setPosition(followed->transform().position() + followOffset);
}

void circleRotation::inspect(Inspector& in) {
    static const MemberTable<circleRotation> members{
        {"followed", &circleRotation::followed},
    };
    members.list(*this, in);
}

}  // namespace ts
