#include "device/WorldTerrainMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace device {

namespace {

struct GroundMix {
  engine::Color colour;
  float rock = 0, snow = 0;  // shares of the surface, for the detail laid over it
};

// The colour of a terrain vertex by height, slope and a patchy variation between 0 and 1.
GroundMix TerrainColour(const engine::TerrainRenderer& look, float worldHeight, float slopeDeg, float variation) {
  engine::Color flat = engine::Color::Lerp(look.grass, look.dryGrass, variation);
  const bool snowy = look.snowCovered || worldHeight > look.snowLine;
  if (snowy) flat = look.snow;
  const float rockness = std::clamp((slopeDeg - look.rockSlopeDegrees) / 10.0f, 0.0f, 1.0f);
  return {engine::Color::Lerp(flat, look.rock, rockness), rockness, snowy ? 1 - rockness : 0.0f};
}

// Large soft patches of dry grass, the same wherever the mesh is rebuilt.
float Patchiness(int i, int j) {
  const float fi = float(i), fj = float(j);
  const float v = std::sin(fi * 0.37f + std::cos(fj * 0.23f) * 2.0f) * std::cos(fj * 0.29f + fi * 0.05f);
  return std::clamp(0.5f + 0.5f * v, 0.0f, 1.0f);
}

}  // namespace

engine::Mesh BuildTerrainMesh(const engine::Terrain& terrain, const engine::TerrainRenderer& look) {
  engine::Mesh mesh;
  mesh.name = "terrain";
  const int n = terrain.resolution();
  if (n < 2) return mesh;
  const float cx = terrain.width() / float(n - 1), cz = terrain.length() / float(n - 1);
  const float base = terrain.transform().position().y;
  mesh.vertices.resize(std::size_t(n) * std::size_t(n));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // One-sided differences at the edges, so the border keeps its true slope.
      const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, n - 1);
      const int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, n - 1);
      const float dx = (terrain.HeightAt(i1, j) - terrain.HeightAt(i0, j)) / (float(i1 - i0) * cx);
      const float dz = (terrain.HeightAt(i, j1) - terrain.HeightAt(i, j0)) / (float(j1 - j0) * cz);
      const engine::Vector3 normal = engine::Vector3{-dx, 1, -dz}.normalized();
      const float slope = std::acos(std::clamp(normal.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
      const float h = terrain.HeightAt(i, j);
      engine::MeshVertex& v = mesh.vertices[std::size_t(j) * std::size_t(n) + std::size_t(i)];
      v.position = {float(i) * cx, h, float(j) * cz};
      v.normal = normal;
      const GroundMix mix = TerrainColour(look, base + h, slope, Patchiness(i, j) * 0.6f);
      v.color = mix.colour;
      // The ground shader lays rock and snow detail by these shares; grass takes the rest.
      v.uv = {mix.rock, mix.snow};
    }
  mesh.indices.reserve(std::size_t(n - 1) * std::size_t(n - 1) * 6);
  auto at = [n](int a, int b) { return std::uint32_t(b * n + a); };
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      // Split along (i+1, j)-(i, j+1), like the collider, clockwise from above.
      mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
      mesh.indices.insert(mesh.indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  mesh.RecalculateBounds();
  return mesh;
}

std::uint64_t TerrainLookSignature(const engine::TerrainRenderer& look) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float f) {
    h ^= std::bit_cast<std::uint32_t>(f);
    h *= 1099511628211ull;
  };
  for (const engine::Color& c : {look.grass, look.dryGrass, look.rock, look.snow}) mix(c.r), mix(c.g), mix(c.b), mix(c.a);
  mix(look.rockSlopeDegrees);
  mix(look.snowLine);
  mix(look.snowCovered ? 1.0f : 0.0f);
  return h;
}

}  // namespace device
