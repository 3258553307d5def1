/*
 * Sends a press to the object the picker finds and keeps that object in target_, so the drags and
 * release that follow reach it without picking again.
 */
#include "engine/input/world_pointer_layer.h"

#include "engine/core/world.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace ts {

WorldPointerLayer::WorldPointerLayer() : pick_(&WorldPointerLayer::pickWithCamera) {}

bool WorldPointerLayer::press(Vec2 screen) {
    GameObject* hit = pick_ ? pick_(screen) : nullptr;
    // Also reset on a miss, so no earlier target lingers.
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
    // Cleared before the handlers run, so the press is already over for them.
    target_.reset();
    if (o) World::forEachActiveBehaviour(*o, [](Behaviour& b) { b.onPointerUp(); });
}

GameObject* WorldPointerLayer::pickWithCamera(Vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    // Touch areas are often triggers: they count here whatever the global query setting says.
    const bool triggers = Physics::queriesHitTriggers();
    // This setting is global, so the previous value is put back right after the ray, before the
    // hit is examined.
    Physics::setQueriesHitTriggers(true);
    const auto hit =
        Physics::raycast(camera->screenToWorld(screen, 0), camera->transform().forward());
    Physics::setQueriesHitTriggers(triggers);
    return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
}

}  // namespace ts
