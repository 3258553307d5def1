/*
 * Copies the first waypoint into NextPos at start; with an empty list NextPos keeps what it held,
 * and later list changes are not picked up.
 */
#include "pieces/move_object.h"

#include "platform/member_table.h"

namespace ts {

void moveObject::start() {
    if (!positions.empty()) NextPos = positions.front();
}

void moveObject::inspect(Inspector& in) {
    static const MemberTable<moveObject> members{
        {"positions", &moveObject::positions},
        {"NextPos", &moveObject::NextPos},
        {"MoveGameObject", &moveObject::MoveGameObject},
    };
    members.list(*this, in);
}

}  // namespace ts
