/*
 * Maps between screen pixels and world space for an orthographic camera, and picks the main camera
 * from those in RenderRegistry.
 */
#include "engine/render/render_registry.h"
#include "platform/member_table.h"

namespace ts {

Camera* Camera::main() {
    // The first enabled camera on an active object wins, in registry order; with none the result
    // is null.
    for (Camera* c : RenderRegistry::cameras())
        if (c->enabled() && c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

Camera::~Camera() {
    RenderRegistry::setLive(*this, false);
}

float Camera::pixelsPerUnit() const {
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // The size is half the visible height: 720 pixels at size 5 give 72 pixels per unit.
    return float(Screen::height()) / (2 * size);
}

Vec3 Camera::screenToWorld(Vec2 p, float distance) const {
    const Transform& t = transform();
    const float ppu = pixelsPerUnit();
    const float right = (p.x - Screen::width() * 0.5f) / ppu;
    // Subtracted this way round because screen y grows downward.
    const float up = (Screen::height() * 0.5f - p.y) / ppu;
    return t.position() + t.right() * right + t.up() * up + t.forward() * distance;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 rel = world - t.position();
    const float ppu = pixelsPerUnit();
    // The z is the distance along the view, which screenToWorld needs to return to the same point.
    return {Screen::width() * 0.5f + Vec3::dot(rel, t.right()) * ppu,
            Screen::height() * 0.5f - Vec3::dot(rel, t.up()) * ppu, Vec3::dot(rel, t.forward())};
}

void Camera::inspect(Inspector& in) {
    static const MemberTable<Camera> members{
        {"orthographicSize", &Camera::orthographicSize},
        {"backgroundColor", &Camera::backgroundColor},
    };
    members.list(*this, in);
}

void Camera::onLive(bool live) {
    RenderRegistry::setLive(*this, live);
}

}  // namespace ts
