// Deterministic value noise for procedural pictures and sounds: same seed, same result.
#pragma once

#include <cstdint>

namespace content {

// Well-mixed 32-bit hash.
std::uint32_t Hash(std::uint32_t x);
// Hash of a lattice point, in [0, 1).
float Hash01(int x, int y, std::uint32_t seed);
// Hash01 in two steps, for loops along a row: RowHash once a row, then Hash01InRow a point.
std::uint32_t RowHash(int y, std::uint32_t seed);
float Hash01InRow(int x, std::uint32_t rowHash);
// Smoothly interpolated lattice noise in [0, 1); cells are 1 unit wide.
float ValueNoise(float x, float y, std::uint32_t seed);
// Sum of `octaves` noises, each at twice the frequency and half the weight; in [0, 1).
float Fbm(float x, float y, int octaves, std::uint32_t seed);

// Value noise that repeats every `period` units in x and y (for tiling pictures).
float TiledNoise(float x, float y, int period, std::uint32_t seed);
// Octaves of tiled noise, each at twice the frequency (so the period doubles in cells too); in [0, 1).
float TiledFbm(float x, float y, int period, int octaves, std::uint32_t seed);

// Small fast generator for scattering things (stars, bubbles, trees).
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint32_t state_;
};

}  // namespace content
