#include "content/WorldTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Noise.h"
#include "content/SkinCatalog.h"

namespace content {

namespace {

constexpr int kSize = 256;

// Stretches a channel to mid grey on average with the given spread, so detail neither lightens
// nor darkens the ground it lies on.
void Normalise(std::vector<float>& v, float spread) {
  double sum = 0, squares = 0;
  for (float x : v) sum += x, squares += double(x) * x;
  const double mean = sum / double(v.size());
  const double sd = std::sqrt(std::max(squares / double(v.size()) - mean * mean, 1e-8));
  for (float& x : v) x = std::clamp(0.5f + float((x - mean) / sd) * spread, 0.0f, 1.0f);
}

std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

engine::Texture Paint(const char* name, const std::vector<float>& r, const std::vector<float>& g,
                      const std::vector<float>& b) {
  engine::Texture t(name, kSize, kSize);
  t.tiles = true;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::size_t i = std::size_t(y) * kSize + std::size_t(x);
      std::uint8_t* p = t.pixel(x, y);
      p[0] = Byte(r[i]), p[1] = Byte(g[i]), p[2] = Byte(b[i]), p[3] = 255;
    }
  return t;
}

engine::Texture PaintGroundDetail() {
  const std::size_t n = std::size_t(kSize) * kSize;
  std::vector<float> grain(n), rock(n), mottle(n);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      const std::size_t i = std::size_t(y) * kSize + std::size_t(x);
      // Grass and soil: fine clumps with sharp specks of light blades and dark gaps.
      const float clumps = TiledFbm(u * 16, v * 16, 16, 4, 11);
      const float specks = TiledNoise(u * 128, v * 128, 128, 12);
      grain[i] = clumps * 0.6f + specks * 0.4f;
      // Rock: ridged noise gives cracks; a faint strata banding runs across.
      const float ridge = 1.0f - std::fabs(TiledFbm(u * 8, v * 8, 8, 4, 21) * 2 - 1);
      const float strata = 0.5f + 0.5f * std::sin((v * 6 + TiledNoise(u * 4, v * 4, 4, 22) * 0.8f) * 6.2831853f);
      rock[i] = std::pow(ridge, 3.0f) * 0.7f + strata * 0.15f + TiledNoise(u * 64, v * 64, 64, 23) * 0.15f;
      // Broad patches, a few per tile, soft edged.
      mottle[i] = TiledFbm(u * 4, v * 4, 4, 5, 31);
    }
  Normalise(grain, 0.2f);
  Normalise(rock, 0.2f);
  Normalise(mottle, 0.22f);
  return Paint("ground_detail", grain, rock, mottle);
}

engine::Texture PaintClouds() {
  const std::size_t n = std::size_t(kSize) * kSize;
  std::vector<float> density(n), none(n, 0.0f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = float(x) / kSize, v = float(y) / kSize;
      // Billows: large shapes with detail eaten into their edges.
      const float base = TiledFbm(u * 4, v * 4, 4, 6, 41);
      density[std::size_t(y) * kSize + std::size_t(x)] = base;
    }
  Normalise(density, 0.2f);
  return Paint("clouds", density, none, none);
}

// A skin like the screens', so the build bakes these too.
SkinCatalog& Catalog() {
  static SkinCatalog catalog("world", {{"ground_detail", &PaintGroundDetail}, {"clouds", &PaintClouds}}, {});
  return catalog;
}

}  // namespace

const engine::Texture& GroundDetailTexture() { return Catalog().Texture("ground_detail"); }
const engine::Texture& CloudTexture() { return Catalog().Texture("clouds"); }

}  // namespace content
