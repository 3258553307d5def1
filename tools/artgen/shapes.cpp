/*
 * Gives signed distances in pixels from a point to simple shapes: negative inside, 0 on the
 * outline, positive outside. Because of that sign, shapes join with min, overlap with max and grow
 * when a constant is subtracted. starPoints only makes corners, to be passed to polygon.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace ts::artgen {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float circle(V2 p, V2 c, float r) {
    return length(p - c) - r;
}

float ring(V2 p, V2 c, float inner, float outer) {
    float d = length(p - c);
    return std::max(d - outer, inner - d);
}

float roundedRect(V2 p, float x, float y, float w, float h, float radius) {
    V2 half{w * 0.5f, h * 0.5f};
    // q is measured from the corner of the rectangle shrunk by radius. Beyond that corner the
    // length term rounds it; inside, the min term takes over. radius must not exceed half the
    // shorter side.
    V2 q{std::fabs(p.x - (x + half.x)) - half.x + radius,
         std::fabs(p.y - (y + half.y)) - half.y + radius};
    V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(V2 p, V2 a, V2 b, float width) {
    V2 ab = b - a, ap = p - a;
    // Clamping t gives round ends; the 1e-6 floor lets a == b act as a dot instead of dividing by
    // 0.
    float t = std::clamp(dot(ap, ab) / std::max(dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return length(ap - ab * t) - width * 0.5f;
}

float polygon(V2 p, const std::vector<V2>& pts) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        V2 a = pts[j], b = pts[i];
        V2 e = b - a, w = p - a;
        float t = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, length(w - e * t));
        // Each edge crossed by a ray to the right flips inside. The first test rules out level
        // edges, so b.y - a.y is not 0 here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside ? -best : best;
}

std::vector<V2> starPoints(V2 c, int arms, float outer, float inner, float turn) {
    std::vector<V2> pts;
    for (int i = 0; i < arms * 2; ++i) {
        float a = -kPi / 2 + turn + i * kPi / arms;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

float arc(V2 p, V2 c, float r, float a0, float a1, float width) {
    V2 d = p - c;
    float a = std::atan2(d.y, d.x);
    float mid = (a0 + a1) * 0.5f, half = (a1 - a0) * 0.5f;
    // Wraps the difference to -pi..pi, so an arc may cross the atan2 seam: mid 3 and a -3 give
    // 0.28, not -6.
    float rel = std::remainder(a - mid, 2 * kPi);
    if (std::fabs(rel) <= half) return std::fabs(length(d) - r) - width * 0.5f;
    V2 e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    V2 e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return std::min(length(p - e0), length(p - e1)) - width * 0.5f;
}

float unite(float a, float b) {
    return std::min(a, b);
}
float subtract(float a, float b) {
    return std::max(a, -b);
}
float intersect(float a, float b) {
    return std::max(a, b);
}

}  // namespace ts::artgen
