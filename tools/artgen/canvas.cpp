/*
 * Provides the vector and colour maths and the pixel operations beneath the drawings. Pixels keep
 * their colour unmultiplied by alpha, so code that averages them first weights colour by alpha and
 * divides it out afterwards. Both image-drawing methods walk the target pixels, look back into the
 * source through sample, and write through blend.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace ts::artgen {

float length(V2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by a quarter
// goes to (0, 1).
V2 rotate(V2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}
// Mixes alpha too. t isn't clamped, so values outside 0 to 1 overshoot the two colours.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color shade(Color c, float k) {
    return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
}
Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// The edges must differ, or this divides by zero. Passing e0 greater than e1 is allowed and
// reverses the ramp: with 0.22 and 0.04, x = 0.04 gives 1.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float Mask::at(int x, int y) const {
    // Outside counts as uncovered, which clipTo relies on for a shifted or smaller mask.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return value[static_cast<size_t>(y) * width + x];
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::blend(int x, int y, Color c, float coverage) {
    Color& d = at(x, y);
    float sa = clamp01(c.a * coverage);
    // Besides saving work, this keeps oa above zero for the divisions below.
    if (sa <= 0.0f) return;
    float oa = sa + d.a * (1.0f - sa);
    // The old colour's remaining weight. Over an empty pixel it is 0, so the new colour is stored
    // undarkened.
    float kd = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * kd) / oa;
    d.g = (c.g * sa + d.g * kd) / oa;
    d.b = (c.b * sa + d.b * kd) / oa;
    d.a = oa;
}

Color Canvas::sample(float x, float y) const {
    // Pixel centres lie at half coordinates, so sample(0.5, 0.5) returns the first pixel exactly.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int sx = x0 + i, sy = y0 + j;
            // Neighbours outside add no alpha, so the image fades at its border: at (0, 0) only a
            // quarter of the corner pixel's alpha remains.
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Color& c = at(sx, sy);
            r += c.r * c.a * w;
            g += c.g * c.a * w;
            b += c.b * c.a * w;
            a += c.a * w;
        }
    if (a <= 0.0f) return {};
    return {r / a, g / a, b / a, a};
}

void Canvas::drawScaled(const Canvas& src, float x, float y, float w, float h, float opacity) {
    float sx = src.width() / w, sy = src.height() / h;
    // Shrinking needs several samples per pixel or detail is lost: 1024 pixels drawn into 430 give
    // 3 by 3. Enlarging uses one.
    int taps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
    int x0 = std::max(0, static_cast<int>(std::floor(x)));
    int y0 = std::max(0, static_cast<int>(std::floor(y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    float u = (px + (i + 0.5f) / taps - x) * sx;
                    float v = (py + (j + 0.5f) / taps - y) * sy;
                    if (u < 0 || v < 0 || u >= src.width() || v >= src.height()) continue;
                    Color c = src.sample(u, v);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            if (a <= 0.0f) continue;
            float n = static_cast<float>(taps * taps);
            // Colour is averaged over the covered samples only, alpha over all: 3 opaque hits out
            // of 9 keep full colour at alpha 1/3.
            blend(px, py, {r / a, g / a, b / a, a / n}, opacity);
        }
}

// Centres the source on `at`. The scale must be above zero because it is used as a divisor.
void Canvas::drawTransformed(const Canvas& src, V2 at, float scale, float radians, Color tint) {
    const V2 half{src.width() * 0.5f, src.height() * 0.5f};
    // Half the diagonal covers the picture at any angle, with one pixel spare for soft edges.
    const float reach = length(half) * scale + 1.0f;
    const int taps = std::max(2, static_cast<int>(std::ceil(1.0f / scale)));
    const int x0 = std::max(0, static_cast<int>(std::floor(at.x - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(at.y - reach)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(at.x + reach)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(at.y + reach)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    V2 d{px + (i + 0.5f) / taps - at.x, py + (j + 0.5f) / taps - at.y};
                    // Works backwards from the target: undo the rotation, undo the scale, then
                    // measure from the source's corner instead of its middle.
                    V2 s = rotate(d, -radians) * (1.0f / scale) + half;
                    if (s.x < 0 || s.y < 0 || s.x >= src.width() || s.y >= src.height()) continue;
                    Color c = src.sample(s.x, s.y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            if (a <= 0.0f) continue;
            float n = static_cast<float>(taps * taps);
            blend(px, py, {tint.r * r / a, tint.g * g / a, tint.b * b / a, a / n}, tint.a);
        }
}

// Changes alpha only. Here (ox, oy) is the mask's top-left corner on the canvas, and pixels beyond
// the mask become transparent.
void Canvas::clipTo(const Mask& mask, int ox, int oy) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) at(x, y).a *= mask.at(x - ox, y - oy);
}

}  // namespace ts::artgen
