/*
 * Computes repeatable noise from integer hashing. valueNoise blends the hashed values at a cell's
 * four corners and fbm sums finer, weaker layers of it, while Rng steps its own state.
 */
#include "noise.h"

#include <cmath>

namespace ts::artgen {

namespace {
float lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly; the divisor 2^24 - 1 lets 1 be reached.
    return (h & 0xffffff) / 16777215.0f;
}
float fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = fade(x - x0), fy = fade(y - y0);
    float a = lattice(x0, y0, seed), b = lattice(x0 + 1, y0, seed);
    float c = lattice(x0, y0 + 1, seed), d = lattice(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// octaves must be at least 1, or the result is 0 / 0.
float fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + i * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

float Rng::uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dropping 8 bits leaves a 24-bit value, so the result stays below 1.
    return (state_ >> 8) / 16777216.0f;
}

}  // namespace ts::artgen
