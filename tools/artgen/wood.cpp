#include "wood.h"

#include <cmath>

#include "noise.h"

namespace ts::artgen {

namespace {
// Growth rings distorted by low-frequency noise, plus fine fibres; returns 0 (light) .. 1 (dark).
float grain(float u, float v, float ringScale, uint32_t seed) {
    float warp = fbm(u * 1.3f, v * 7.0f, 4, seed) * 7.0f;
    float rings = 0.5f + 0.5f * std::sin(v * ringScale + warp * 3.0f);
    rings = std::pow(rings, 4.0f);
    float fibres = valueNoise(u * 90.0f, v * 900.0f, seed + 7);
    float patches = fbm(u * 2.2f, v * 2.2f, 3, seed + 3);
    return 0.55f * rings + 0.2f * fibres + 0.35f * patches;
}
}  // namespace

Color mapleAt(float x, float y) {
    float g = grain(x, y, 55.0f, 11);
    return mix(hex(0xF2D8AE), hex(0xD8AE7A), clamp01(g * 0.7f));
}

Color walnutAt(float x, float y, bool alongY) {
    float g = alongY ? grain(y + 3.1f, x, 90.0f, 29) : grain(x, y, 90.0f, 23);
    return mix(hex(0x7A4A2A), hex(0x3A2012), clamp01(g));
}

}  // namespace ts::artgen
