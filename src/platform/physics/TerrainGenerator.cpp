/*
 * Turns terrain settings into a grid of heights. Hashed lattice values are blended into smooth
 * noise, octaves of it are summed, and each sample adds hills and ridges to the base height. A
 * sample depends only on the settings and its own indices, so bands of rows can be filled by
 * several threads without locks. Flat areas are pressed in last, because they blend with the
 * finished heights.
 */
#include "platform/physics/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {

namespace {

constexpr int kMaxBands = 4;

// Integer hash noise: the same on every platform, unlike the standard distributions.
float Lattice(std::uint32_t seed, int x, int z) {
  std::uint32_t h = seed * 0x9E3779B1u ^ std::uint32_t(x) * 0x85EBCA77u ^ std::uint32_t(z) * 0xC2B2AE3Du;
  // Unsigned arithmetic wraps by definition, and negative coordinates convert modulo 2^32, so the
  // hash is well defined everywhere. The 24 bits kept at the end fit a float exactly.
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);  // [0, 1]
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring noise cells and blended
// slopes meet without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in [0, 1].
float ValueNoise(std::uint32_t seed, float x, float z) {
  // floor, not a plain cast, keeps the fraction in [0, 1) for negative coordinates too.
  float fx = std::floor(x), fz = std::floor(z);
  int ix = int(fx), iz = int(fz);
  float tx = Smooth(x - fx), tz = Smooth(z - fz);
  float a = Lattice(seed, ix, iz), b = Lattice(seed, ix + 1, iz);
  float c = Lattice(seed, ix, iz + 1), d = Lattice(seed, ix + 1, iz + 1);
  float ab = a + (b - a) * tx, cd = c + (d - c) * tx;
  return ab + (cd - ab) * tz;
}

// Octaves of value noise, normalised to [0, 1].
float Fractal(std::uint32_t seed, float x, float z, int octaves) {
  float sum = 0, amplitude = 1, total = 0, frequency = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(seed + std::uint32_t(o) * 7919u, x * frequency, z * frequency) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  // Dividing by the summed amplitudes keeps the range: four octaves add up to 1 + 0.5 + 0.25 +
  // 0.125 = 1.875.
  return total > 0 ? sum / total : 0;
}

// The hills and ridges alone, rows [first, last).
void NaturalRows(const TerrainSettings& s, int n, int first, int last, std::span<float> heights) {
  const float cellX = s.width / float(n - 1), cellZ = s.length / float(n - 1);
  const float hillScale = s.hillScale > 1e-3f ? s.hillScale : 1e-3f;
  const float ridgeScale = s.ridgeScale > 1e-3f ? s.ridgeScale : 1e-3f;
  const int octaves = s.hillOctaves < 1 ? 1 : s.hillOctaves;
  for (int j = first; j < last; ++j) {
    for (int i = 0; i < n; ++i) {
      float x = float(i) * cellX, z = float(j) * cellZ;
      float h = s.baseHeight;
      if (s.hillHeight != 0) h += (Fractal(s.seed, x / hillScale, z / hillScale, octaves) - 0.5f) * s.hillHeight;
      if (s.ridgeHeight != 0) {
        // Noise of 0.5 gives r = 1, the crest; noise of 0 or 1 gives 0. Squaring narrows the
        // crest: noise 0.75 gives r = 0.5 and a quarter of ridgeHeight.
        float r = 1.0f - std::fabs(2.0f * Fractal(s.seed ^ 0xA5A5A5u, x / ridgeScale, z / ridgeScale, 3) - 1.0f);
        h += r * r * s.ridgeHeight;
      }
      heights[std::size_t(j) * std::size_t(n) + std::size_t(i)] = h;
    }
  }
}

}  // namespace

std::vector<float> GenerateTerrainHeights(const TerrainSettings& s, int threads) {
  const int n = s.resolution < 2 ? 2 : s.resolution;
  std::vector<float> heights(std::size_t(n) * std::size_t(n));
  // Every sample stands alone, so bands of rows on a few threads give the same map sooner: the
  // noise is most of a level's load.
  const int bands = std::clamp(threads > 0 ? threads : int(std::thread::hardware_concurrency()), 1, kMaxBands);
  if (bands == 1 || n < 64) {
    NaturalRows(s, n, 0, n, heights);
  } else {
    // The jthreads join when this block ends, so all rows are written before flattening starts.
    // With 129 rows and 4 bands the borders are 0, 32, 64, 96 and 129, leaving no gap or overlap.
    std::vector<std::jthread> workers;
    for (int b = 1; b < bands; ++b)
      workers.emplace_back([&, b] { NaturalRows(s, n, n * b / bands, n * (b + 1) / bands, heights); });
    NaturalRows(s, n, 0, n / bands, heights);
  }
  FlattenTerrainAreas(heights, s);
  return heights;
}

void FlattenTerrainAreas(std::span<float> heights, const TerrainSettings& s) {
  if (s.flatAreas.empty()) return;
  const int n = s.resolution < 2 ? 2 : s.resolution;
  if (heights.size() != std::size_t(n) * std::size_t(n)) return;
  const float cellX = s.width / float(n - 1), cellZ = s.length / float(n - 1);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float x = float(i) * cellX, z = float(j) * cellZ;
      float& h = heights[std::size_t(j) * std::size_t(n) + std::size_t(i)];
      // Areas apply in list order, each to the result of those before it, so where two flat discs
      // overlap the later one wins.
      for (const TerrainFlatArea& area : s.flatAreas) {
        float d = std::hypot(x - area.center.x, z - area.center.y);
        if (d <= area.radius) {
          h = area.height;
        } else if (area.blend > 0 && d < area.radius + area.blend) {
          // With radius 10 and blend 10, a sample 15 units out has t = 0.5 and lands halfway
          // between the area's height and its former height.
          float t = Smooth((d - area.radius) / area.blend);
          h = area.height + (h - area.height) * t;
        }
      }
    }
  }
}

}  // namespace engine
