#pragma once
// A headless engine with a 180 x 320 software-drawn screen and a camera at z = -10 whose
// orthographic size is 1, so one world unit is 160 pixels and the origin is pixel (90, 160).

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/rendering.h"

namespace ts {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    int sum() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

/// The colour at a pixel of an RGB or RGBA image.
inline Rgb pixelAt(const Image& image, int x, int y) {
    const std::size_t i = (std::size_t(y) * image.width + x) * image.channels;
    return {image.bytes[i], image.bytes[i + 1], image.bytes[i + 2]};
}

/// A picture of one colour (opaque white unless told).
inline std::shared_ptr<Sprite> solidSprite(int w, int h, Rgb c = {255, 255, 255}, int alpha = 255) {
    Image image{w, h, 4, {}};
    for (int i = 0; i < w * h; ++i)
        image.bytes.insert(image.bytes.end(), {std::uint8_t(c.r), std::uint8_t(c.g),
                                               std::uint8_t(c.b), std::uint8_t(alpha)});
    return Sprite::fromImage("test/solid", std::move(image));
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 180, kHeight = 320;
    static constexpr Color kBackground{0, 0, 1, 1};

    Engine engine;
    RenderSystem render{options()};
    Camera& camera;

    static RenderOptions options() {
        RenderOptions o;
        o.width = kWidth;
        o.height = kHeight;
        return o;
    }

    RenderFixture() : camera(GameObject::create("Camera").addComponent<Camera>()) {
        camera.transform().setPosition({0, 0, -10});
        camera.orthographicSize = 1;
        camera.backgroundColor = kBackground;
        engine.addSystem(render);
    }
    ~RenderFixture() override { engine.removeSystem(render); }

    /// A sprite renderer of a solid picture at a world point.
    SpriteRenderer& sprite(Vec3 at, Vec2 size, Color tint, int order = 0) {
        GameObject& o = GameObject::create("sprite");
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = solidSprite(4, 4);
        r.size = size;
        r.color = tint;
        r.sortingOrder = order;
        return r;
    }
    /// A mesh renderer with its own material of colour `color`.
    MeshRenderer& mesh(Vec3 at, float diameter, Color color,
                       MeshShape shape = MeshShape::ShadedDisc) {
        GameObject& o = GameObject::create("mesh");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>(std::make_shared<Material>("test"), shape);
        r.size = {diameter, diameter};
        r.material().setColor("_Color", color);
        return r;
    }
    /// Draws one frame and reads it back.
    Image frame() {
        render.drawFrame();
        return render.captureScreen();
    }
};

}  // namespace ts
