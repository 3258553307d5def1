#include "engine/input/world_pointer_layer.h"

#include "engine/core/world.h"

namespace ts {

WorldPointerLayer::WorldPointerLayer() : pick_(&WorldPointerLayer::pickWithCamera) {}

bool WorldPointerLayer::press(Vec2 screen) {
    GameObject* hit = pick_ ? pick_(screen) : nullptr;
    target_.reset(hit);
    if (!hit) return false;
    World::forEachActiveBehaviour(*hit, [](Behaviour& b) { b.onPointerDown(); });
    return true;
}

void WorldPointerLayer::drag(Vec2) {
    if (GameObject* o = target_.get())
        World::forEachActiveBehaviour(*o, [](Behaviour& b) { b.onPointerDrag(); });
}

void WorldPointerLayer::release(Vec2) {
    GameObject* o = target_.get();
    target_.reset();
    if (o) World::forEachActiveBehaviour(*o, [](Behaviour& b) { b.onPointerUp(); });
}

GameObject* WorldPointerLayer::pickWithCamera(Vec2) {
    // Filled in against the camera and physics headers.
    return nullptr;
}

}  // namespace ts
