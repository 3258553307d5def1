/*
 * Converts between board and canvas positions through the main camera, returning nothing when a
 * needed object is absent. Canvas lookup climbs the parents, starting with the object itself.
 */
#include "match/screen_points.h"

#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {

const Canvas* canvasOf(const GameObject& ui) {
    for (const GameObject* o = &ui; o; o = o->parent())
        if (const auto* canvas = o->getComponent<Canvas>()) return canvas;
    return nullptr;
}

std::optional<Vec2> canvasPointOver(const GameObject& ui, Vec3 world) {
    const Camera* camera = Camera::main();
    const Canvas* canvas = canvasOf(ui);
    if (!camera || !canvas) return std::nullopt;
    const Vec3 screen = camera->worldToScreen(world);
    return canvas->toCanvas({screen.x, screen.y});
}

std::optional<Vec3> worldUnder(const GameObject& ui, float z) {
    const Camera* camera = Camera::main();
    const auto* rt = ui.getComponent<RectTransform>();
    if (!camera || !rt) return std::nullopt;
    // screenToWorld takes a depth from the camera: with the camera at z -10 and a wanted z of 0,
    // it is 10.
    const Vec3 world =
        camera->screenToWorld(rt->screenRect().center(), z - camera->transform().position().z);
    return Vec3{world.x, world.y, z};
}

}  // namespace ts
