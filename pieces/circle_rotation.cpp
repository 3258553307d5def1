#include "pieces/circle_rotation.h"

#include "platform/inspector.h"

namespace ts {

void circleRotation::update() {
    if (!followed) return;
    transform().setPosition(followed->transform().position() + followOffset);
}

void circleRotation::inspect(Inspector& in) {
    in.field("followed", followed);
}

}  // namespace ts
