/*
 * Copies the world position of the parent's child 1 plus a fixed offset each frame, and stays put
 * when either object is absent.
 */
#include "pieces/circle_rotation.h"

namespace ts {

void circleRotation::update() {
    GameObject* parent = gameObject().parent();
    GameObject* followed = parent ? parent->child(1) : nullptr;
    if (!followed) return;
    transform().setPosition(followed->transform().position() + followOffset);
}

}  // namespace ts
