#include "disc_look.h"

#include <cmath>

namespace ts::artgen {

Color litDisc(Color base, V2 rel, float rimDarkening) {
    float r = length(rel);
    // Flat top with a rounded edge: the normal only tilts near the rim.
    float bulge = smoothstep(0.45f, 1.0f, r);
    V2 dir = r > 1e-4f ? rel * (1.0f / r) : V2{};
    float nx = dir.x * bulge * 0.85f, ny = dir.y * bulge * 0.85f, nz = 1.0f - bulge * 0.5f;
    float inv = 1.0f / std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lx = -0.45f, ly = -0.5f, lz = 0.74f;  // top-left light, already unit length
    float lambert = (nx * lx + ny * ly + nz * lz) * inv;
    float light = 0.72f + 0.36f * lambert;
    light *= 1.0f - rimDarkening * smoothstep(0.82f, 1.0f, r);
    return shade(base, light);
}

Color pick(float distance, Color inside, Color outside) {
    return mix(outside, inside, clamp01(0.5f - distance));
}

}  // namespace ts::artgen
