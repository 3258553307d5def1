#include "engine/render/shape_sprites.h"

#include <cmath>
#include <functional>

namespace ts {
namespace {

// A white picture whose alpha at each pixel centre is `alpha(x, y)` (0..1).
std::shared_ptr<Sprite> whiteShape(const char* name, int w, int h,
                                   const std::function<float(float, float)>& alpha) {
    Image image{w, h, 4, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = math::clamp01(alpha(x + 0.5f, y + 0.5f));
            image.bytes[(std::size_t(y) * w + x) * 4 + 3] = std::uint8_t(std::lround(a * 255));
        }
    return Sprite::fromImage(name, std::move(image));
}

float smoothstep(float e0, float e1, float v) {
    const float t = math::clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Distance from (x, y) to the square [lo, hi] x [lo, hi] (0 inside).
float distanceToCore(float x, float y, float lo, float hi) {
    const float dx = std::max({lo - x, 0.f, x - hi});
    const float dy = std::max({lo - y, 0.f, y - hi});
    return std::sqrt(dx * dx + dy * dy);
}

ShapeSprites make() {
    constexpr int disc = 128;
    constexpr float r = disc / 2.f;
    constexpr int slice = int(ShapeSprites::kCorner) * 2 + 2;
    constexpr float lo = ShapeSprites::kCorner, hi = ShapeSprites::kCorner + 2;
    ShapeSprites s;
    s.disc = whiteShape("engine/disc", disc, disc, [=](float x, float y) {
        return r - std::hypot(x - r, y - r) + 0.5f;  // one-pixel smooth edge
    });
    s.roundedRect = whiteShape("engine/roundedRect", slice, slice, [=](float x, float y) {
        return ShapeSprites::kCorner - distanceToCore(x, y, lo, hi) + 0.5f;
    });
    s.softRect = whiteShape("engine/softRect", slice, slice, [=](float x, float y) {
        return 1 - smoothstep(0, ShapeSprites::kCorner, distanceToCore(x, y, lo, hi));
    });
    s.softDisc = whiteShape("engine/softDisc", disc, disc, [=](float x, float y) {
        const float d = std::hypot(x - r, y - r) / r;
        return 1 - smoothstep(0.55f, 1.f, d);
    });
    s.highlight = whiteShape("engine/highlight", disc, disc, [=](float x, float y) {
        const float d = std::hypot(x - r, y - r) / r;
        return std::exp(-d * d * 4.5f) * (1 - smoothstep(0.8f, 1.f, d));
    });
    return s;
}

}  // namespace

const ShapeSprites& ShapeSprites::get() {
    // Kept to the end of the process: pictures outliving every renderer need no teardown order.
    static const ShapeSprites* sprites = new ShapeSprites(make());
    return *sprites;
}

}  // namespace ts
