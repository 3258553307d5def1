#pragma once
// An RGBA float raster with straight alpha, and the few compositing operations the pictures need.

#include <cstddef>
#include <vector>

namespace ts::artgen {

/// A point or offset in pixel space.
struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float length(V2 v);
float dot(V2 a, V2 b);
/// Rotates v by `radians` (counter-clockwise in a y-down image means clockwise on screen).
V2 rotate(V2 v, float radians);

/// A straight-alpha colour, each channel in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};
/// 0xRRGGBB as an opaque colour (or with the given alpha).
Color hex(unsigned rgb, float alpha = 1.0f);
/// Linear blend of two colours, t in [0, 1].
Color mix(Color a, Color b, float t);
/// Multiplies the colour channels (not alpha) by k, e.g. 0.7 to darken.
Color shade(Color c, float k);
/// Same colour with a different alpha.
Color withAlpha(Color c, float a);

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

/// A single-channel coverage image (text masks, blurred shadows).
struct Mask {
    int width = 0, height = 0;
    std::vector<float> value;
    Mask() = default;
    Mask(int w, int h) : width(w), height(h), value(static_cast<std::size_t>(w) * h, 0.0f) {}
    /// Coverage at (x, y), zero outside.
    float at(int x, int y) const;
    float& ref(int x, int y) { return value[static_cast<std::size_t>(y) * width + x]; }
};

/// Coverage mask of a shape given as a signed distance in pixels.
template <class Distance>
Mask shapeMask(int width, int height, Distance distance) {
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m.ref(x, y) = clamp01(0.5f - distance(V2{x + 0.5f, y + 0.5f}));
    return m;
}

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Color& at(int x, int y) const { return pixels_[index(x, y)]; }
    Color& at(int x, int y) { return pixels_[index(x, y)]; }

    /// Source-over composite of `c` at one pixel, scaled by coverage in [0, 1].
    void blend(int x, int y, Color c, float coverage);
    /// Bilinear sample with premultiplied filtering, transparent outside.
    Color sample(float x, float y) const;
    /// Draws `src` scaled into the rectangle (x, y, w, h), supersampled so downscaling stays
    /// smooth.
    void drawScaled(const Canvas& src, float x, float y, float w, float h, float opacity = 1.0f);
    /// Draws `src` centred on `at`, scaled by `scale` and turned by `radians` (y down, so positive
    /// turns clockwise on screen), its colours multiplied by `tint` as the game tints pictures.
    void drawTransformed(const Canvas& src, V2 at, float scale, float radians,
                         Color tint = {1, 1, 1, 1});
    /// Multiplies every pixel's alpha by the mask value at (x - ox, y - oy).
    void clipTo(const Mask& mask, int ox = 0, int oy = 0);

    /// Paints a shape given as a signed distance in pixels (negative inside); the colour comes from
    /// shader(p) at each pixel centre p. `feather` widens the anti-aliased edge for soft shapes.
    template <class Distance, class Shader>
    void paint(Distance distance, Shader shader, float feather = 1.0f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                V2 p{x + 0.5f, y + 0.5f};
                float cover = clamp01(0.5f - distance(p) / feather);
                if (cover > 0.0f) blend(x, y, shader(p), cover);
            }
    }
    /// Paints a shape in one flat colour.
    template <class Distance>
    void fill(Distance distance, Color c, float feather = 1.0f) {
        paint(
            distance, [c](V2) { return c; }, feather);
    }
    /// Composites a coverage mask placed at (ox, oy), colour from shader(p).
    template <class Shader>
    void stamp(const Mask& mask, int ox, int oy, Shader shader) {
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                float cover = mask.value[static_cast<std::size_t>(y) * mask.width + x];
                int tx = x + ox, ty = y + oy;
                if (cover <= 0.0f || tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
                blend(tx, ty, shader(V2{tx + 0.5f, ty + 0.5f}), cover);
            }
    }

  private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_, height_;
    std::vector<Color> pixels_;
};

}  // namespace ts::artgen
