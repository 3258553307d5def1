/*
 * Computes wood colours point by point from noise with fixed seeds, so equal coordinates give
 * equal colours. One grain function yields a darkness that the wood types turn into a blend of two
 * colours, and the table builds its planks from walnut.
 */
#include "wood.h"

#include <algorithm>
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
    // The weights add up to 1.1, so callers clamp the result before mixing.
    return 0.55f * rings + 0.2f * fibres + 0.35f * patches;
}
}  // namespace

Color mapleAt(float x, float y) {
    float g = grain(x, y, 55.0f, 11);
    return mix(hex(0xF2D8AE), hex(0xD8AE7A), clamp01(g * 0.7f));
}

Color walnutAt(float x, float y, bool alongY) {
    // Swapping the coordinates turns the grain, as rings vary mainly with the second argument.
    float g = alongY ? grain(y + 3.1f, x, 90.0f, 29) : grain(x, y, 90.0f, 23);
    return mix(hex(0x7A4A2A), hex(0x3A2012), clamp01(g));
}

Color tableAt(V2 p, float plankWidth) {
    float u = p.x / plankWidth;
    // With planks 100 wide, x = 250 gives plank 2 and across 0.5; the plank number then shifts the
    // grain.
    float plank = std::floor(u), across = u - plank;
    Color wood =
        walnutAt(across * 0.35f + plank * 1.7f, p.y / (plankWidth * 3.0f) + plank * 5.3f, true);
    // Each plank a little lighter or darker, rounded toward its seams.
    float tone = 0.78f + 0.14f * valueNoise(plank * 3.7f, 0.5f, 41);
    float edge = std::min(across, 1.0f - across) * plankWidth;
    float seam = smoothstep(0.0f, 3.0f, edge);
    return shade(wood,
                 tone * (0.45f + 0.55f * seam) * (0.92f + 0.08f * smoothstep(3.0f, 14.0f, edge)));
}

}  // namespace ts::artgen
