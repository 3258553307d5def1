#pragma once
// Deterministic noise: hashed value noise for textures and a seeded generator for sounds.

#include <cstdint>

namespace ts::artgen {

/// Smooth value noise in [0, 1] at (x, y), one lattice cell per unit.
float valueNoise(float x, float y, uint32_t seed);
/// Fractal sum of `octaves` value-noise layers, in [0, 1].
float fbm(float x, float y, int octaves, uint32_t seed);

/// Fixed-seed xorshift generator so every run writes the same bytes.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    /// Uniform in [0, 1).
    float uniform();
    /// Uniform in [-1, 1).
    float signedUniform() { return uniform() * 2.0f - 1.0f; }

  private:
    uint32_t state_;
};

}  // namespace ts::artgen
