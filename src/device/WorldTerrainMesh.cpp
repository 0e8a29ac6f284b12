#include "device/WorldTerrainMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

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

// Every sample's vertex: position in the terrain's space, normal, colour and detail shares.
std::vector<engine::MeshVertex> SampleVertices(const engine::Terrain& terrain, const engine::TerrainRenderer& look) {
  const int n = terrain.resolution();
  const float cx = terrain.width() / float(n - 1), cz = terrain.length() / float(n - 1);
  const float base = terrain.transform().position().y;
  std::vector<engine::MeshVertex> out(std::size_t(n) * std::size_t(n));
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
      engine::MeshVertex& v = out[std::size_t(j) * std::size_t(n) + std::size_t(i)];
      v.position = {float(i) * cx, h, float(j) * cz};
      v.normal = normal;
      const GroundMix mix = TerrainColour(look, base + h, slope, Patchiness(i, j) * 0.6f);
      v.color = mix.colour;
      // The ground shader lays rock and snow detail by these shares; grass takes the rest.
      v.uv = {mix.rock, mix.snow};
    }
  return out;
}

// A mesh over samples [i0, i1] x [j0, j1] that takes the vertices it uses from the sample grid.
class SectionBuilder {
 public:
  SectionBuilder(const std::vector<engine::MeshVertex>& samples, int n, int i0, int j0, int i1, int j1)
      : samples_(samples), n_(n), i0_(i0), j0_(j0), w_(i1 - i0 + 1), local_(std::size_t(w_) * std::size_t(j1 - j0 + 1), ~0u) {}

  void Triangle(int ai, int aj, int bi, int bj, int ci, int cj) {
    mesh_.indices.insert(mesh_.indices.end(), {At(ai, aj), At(bi, bj), At(ci, cj)});
  }
  // A cell from (i, j) to (i + s, j + s), split along (i+s, j)-(i, j+s) like the collider.
  void Cell(int i, int j, int s) {
    Triangle(i, j, i, j + s, i + s, j);
    Triangle(i + s, j, i, j + s, i + s, j + s);
  }
  void Take(int i, int j) { At(i, j); }
  engine::Mesh Finish(std::string name) {
    mesh_.name = std::move(name);
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  std::uint32_t At(int i, int j) {
    std::uint32_t& slot = local_[std::size_t(j - j0_) * std::size_t(w_) + std::size_t(i - i0_)];
    if (slot == ~0u) {
      slot = std::uint32_t(mesh_.vertices.size());
      mesh_.vertices.push_back(samples_[std::size_t(j) * std::size_t(n_) + std::size_t(i)]);
    }
    return slot;
  }
  const std::vector<engine::MeshVertex>& samples_;
  int n_, i0_, j0_, w_;
  std::vector<std::uint32_t> local_;
  engine::Mesh mesh_;
};

// Half the samples each way inside, every sample along the border: cells of two away from the
// border, and fans round their middle sample for the cells on it, so its edges stay whole.
engine::Mesh CoarseSection(const std::vector<engine::MeshVertex>& samples, int n, int i0, int j0, int i1, int j1,
                           const std::string& name) {
  SectionBuilder b(samples, n, i0, j0, i1, j1);
  for (int j = j0; j < j1; j += 2)
    for (int i = i0; i < i1; i += 2) {
      const bool left = i == i0, right = i + 2 == i1, near = j == j0, far = j + 2 == j1;
      if (!left && !right && !near && !far) {
        b.Cell(i, j, 2);
        continue;
      }
      // Round the cell the way the fine triangles wind: up the left side, along the far one,
      // down the right, back along the near one; border sides keep their middle sample.
      struct Side {
        int fromI, fromJ, toI, toJ;
        bool border;
      };
      const Side sides[4] = {{i, j, i, j + 2, left}, {i, j + 2, i + 2, j + 2, far},
                             {i + 2, j + 2, i + 2, j, right}, {i + 2, j, i, j, near}};
      for (const Side& s : sides) {
        if (s.border) {
          const int mi = (s.fromI + s.toI) / 2, mj = (s.fromJ + s.toJ) / 2;
          b.Triangle(i + 1, j + 1, s.fromI, s.fromJ, mi, mj);
          b.Triangle(i + 1, j + 1, mi, mj, s.toI, s.toJ);
        } else {
          b.Triangle(i + 1, j + 1, s.fromI, s.fromJ, s.toI, s.toJ);
        }
      }
    }
  return b.Finish(name + "/low");
}

}  // namespace

engine::Mesh BuildTerrainMesh(const engine::Terrain& terrain, const engine::TerrainRenderer& look) {
  const int n = terrain.resolution();
  engine::Mesh none;
  none.name = "terrain";
  if (n < 2) return none;
  std::vector<engine::Mesh> whole = BuildTerrainSections(terrain, look, n - 1);
  whole.front().name = "terrain";
  whole.front().lowDetail.reset();
  return std::move(whole.front());
}

std::vector<engine::Mesh> BuildTerrainSections(const engine::Terrain& terrain, const engine::TerrainRenderer& look,
                                               int cells) {
  std::vector<engine::Mesh> sections;
  const int n = terrain.resolution();
  if (n < 2) return sections;
  cells = std::max(cells, 1);
  const std::vector<engine::MeshVertex> samples = SampleVertices(terrain, look);
  for (int j0 = 0; j0 + 1 < n; j0 += cells)
    for (int i0 = 0; i0 + 1 < n; i0 += cells) {
      const int i1 = std::min(i0 + cells, n - 1), j1 = std::min(j0 + cells, n - 1);
      const std::string name = "terrain/" + std::to_string(i0 / cells) + "," + std::to_string(j0 / cells);
      SectionBuilder b(samples, n, i0, j0, i1, j1);
      // Vertices row by row, as the samples lie.
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) b.Take(i, j);
      for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) b.Cell(i, j, 1);
      engine::Mesh& section = sections.emplace_back(b.Finish(name));
      // A stand-in needs whole cells of two, and is worth it only where it saves the middle.
      if ((i1 - i0) % 2 == 0 && (j1 - j0) % 2 == 0 && i1 - i0 >= 8 && j1 - j0 >= 8) {
        section.lowDetail = std::make_shared<const engine::Mesh>(CoarseSection(samples, n, i0, j0, i1, j1, name));
        section.lowDetailDistance = kTerrainCoarseFrom;
      }
    }
  return sections;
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
