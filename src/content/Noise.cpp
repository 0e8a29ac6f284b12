/*
 * Turns lattice points and a seed into repeatable fractions and blends them into smooth noise.
 * Hash does the mixing, the row and column functions feed it, and the noise functions blend the
 * four corners of a cell. The octave sums layer that noise and divide by the total weight. No
 * state is kept, so calls may come in any order.
 */
#include "content/Noise.h"

#include <cmath>

namespace content {

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

std::uint32_t RowHash(int y, std::uint32_t seed) { return Hash(std::uint32_t(y) * 0xd8163841u ^ seed); }

float Hash01InRow(int x, std::uint32_t rowHash) {
  std::uint32_t h = Hash(std::uint32_t(x) * 0x8da6b343u ^ rowHash);
  // A float holds 24 bits exactly, so the largest result, 16777215 / 16777216, stays below 1.
  return float(h >> 8) * (1.0f / 16777216.0f);
}

float Hash01(int x, int y, std::uint32_t seed) { return Hash01InRow(x, RowHash(y, seed)); }

float ValueNoise(float x, float y, std::uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  // Smoothstep keeps the lattice from showing as creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + std::uint32_t(i) * 1013u) * weight;
    total += weight;
    x *= 2.03f;
    y *= 2.03f;
    weight *= 0.5f;
  }
  return total > 0 ? sum / total : 0.0f;
}

float TiledNoise(float x, float y, int period, std::uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // The remainder keeps the sign of `v`, hence the added period: with period 4, -1 becomes 3. A
  // period of 0 would divide by zero.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  const int x0 = wrap(int(fx)), y0 = wrap(int(fy)), x1 = wrap(x0 + 1), y1 = wrap(y0 + 1);
  const float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
  const float c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float TiledFbm(float x, float y, int period, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += TiledNoise(x, y, period, seed + std::uint32_t(i) * 1013u) * weight;
    total += weight;
    // The period doubles with the coordinates, so every octave still repeats over the same
    // stretch.
    x *= 2, y *= 2, period *= 2;
    weight *= 0.5f;
  }
  return total > 0 ? sum / total : 0.0f;
}

}  // namespace content
