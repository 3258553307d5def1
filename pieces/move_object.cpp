/*
 * Takes the front of the waypoint list at start, after an emptiness check because front() on an
 * empty vector is undefined.
 */
#include "pieces/move_object.h"

namespace ts {

void moveObject::start() {
    if (!positions.empty()) NextPos = positions.front();
}

void moveObject::inspect(Inspector& in) {
    in.field("positions", positions);
    in.field("NextPos", NextPos);
    in.operation("MoveGameObject", [this] { MoveGameObject(); });
}

}  // namespace ts
