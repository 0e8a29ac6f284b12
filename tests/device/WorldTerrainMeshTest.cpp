// The terrain's drawn surface: its triangles face up, it follows the heights, and its colours go
// from grass on the flats to rock on steep slopes and snow above the snow line.
#include "device/WorldTerrainMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "support/HeadlessEngine.h"

namespace device {
namespace {

using engine::Vector3;

// 5 x 5 samples, 40 x 40 units: flat and low in the first two columns, a steep wall up to 20 in
// the third, flat and high beyond.
struct Ground {
  testsupport::HeadlessEngine headless;
  engine::Terrain* terrain = nullptr;
  engine::TerrainRenderer* look = nullptr;
  Ground() {
    engine::GameObject& obj = headless->CreateObject("ground");
    obj.transform().setPosition({-20, 1, -20});
    terrain = &obj.AddComponent<engine::Terrain>();
    std::vector<float> heights;
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i) heights.push_back(i <= 1 ? 0.0f : i == 2 ? 10.0f : 20.0f);
    terrain->SetHeights(5, 40, 40, heights);
    look = &obj.AddComponent<engine::TerrainRenderer>();
    look->snowLine = 15;
  }
};

float Distance(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST(WorldTerrainMesh, FollowsTheHeightsWithEveryTriangleFacingUp) {
  Ground g;
  const engine::Mesh mesh = BuildTerrainMesh(*g.terrain, *g.look);
  ASSERT_EQ(mesh.vertices.size(), 25u);
  ASSERT_EQ(mesh.indices.size(), 4u * 4u * 6u);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      const Vector3 p = mesh.vertices[std::size_t(j * 5 + i)].position;
      EXPECT_FLOAT_EQ(p.x, float(i) * 10);
      EXPECT_FLOAT_EQ(p.z, float(j) * 10);
      EXPECT_FLOAT_EQ(p.y, g.terrain->HeightAt(i, j));
    }
  // Clockwise seen from above in a left-handed world: (b - a) x (c - a) points up.
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                  c = mesh.vertices[mesh.indices[t + 2]].position;
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0) << "triangle " << t / 3;
  }
  // The mesh and the collider split each cell the same way: mid-cell heights agree.
  for (Vector3 probe : {Vector3{-12, 0, -17}, Vector3{-3, 0, 4}, Vector3{2, 0, -6}}) {
    const float fromMesh = [&] {
      for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vector3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                c = mesh.vertices[mesh.indices[t + 2]].position;
        const float x = probe.x + 20, z = probe.z + 20;
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float wc = 1 - wa - wb;
        if (wa >= -1e-4f && wb >= -1e-4f && wc >= -1e-4f) return 1 + wa * a.y + wb * b.y + wc * c.y;
      }
      return -1000.0f;
    }();
    EXPECT_NEAR(fromMesh, g.terrain->SampleHeight(probe), 1e-3f);
  }
}

// Sections culled on their own, each with a coarse stand-in: fine or coarse, a section covers its
// square once, faces up, lies on the samples, and its open edges are exactly the sample steps
// round its border, so any mix of fine and coarse neighbours meets without a crack.
TEST(WorldTerrainMesh, SectionsCoverTheirSquareAndMeetEveryNeighbourWithoutCracks) {
  struct Case {
    int samples, cells;
    int sections, coarse;  // how many, and how many have a stand-in
  };
  // Whole sections; a short even last row; an odd last row keeps no stand-in.
  for (const Case c : {Case{17, 8, 4, 4}, Case{29, 10, 9, 9}, Case{16, 8, 4, 1}}) {
    SCOPED_TRACE("samples " + std::to_string(c.samples) + ", cells " + std::to_string(c.cells));
    Ground g;
    std::vector<float> heights;
    for (int j = 0; j < c.samples; ++j)
      for (int i = 0; i < c.samples; ++i) heights.push_back(3 * std::sin(float(i) * 1.3f) * std::cos(float(j) * 0.7f));
    const float size = float(c.samples - 1) * 2;  // 2 m cells
    g.terrain->SetHeights(c.samples, size, size, heights);
    const std::vector<engine::Mesh> sections = BuildTerrainSections(*g.terrain, *g.look, c.cells);
    ASSERT_EQ(int(sections.size()), c.sections);
    int coarse = 0;
    float covered = 0;
    for (const engine::Mesh& fine : sections) {
      coarse += fine.lowDetail != nullptr;
      const int si = int(std::lround(fine.boundsMin.x / 2)), sj = int(std::lround(fine.boundsMin.z / 2));
      const int ei = int(std::lround(fine.boundsMax.x / 2)), ej = int(std::lround(fine.boundsMax.z / 2));
      for (const engine::Mesh* m : {&fine, fine.lowDetail.get()}) {
        if (!m) continue;
        SCOPED_TRACE(m->name);
        // Sample steps used by one triangle only, as (from, to) sample pairs either way round.
        std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> edges;
        auto sample = [&](std::uint32_t k) {
          const Vector3 p = m->vertices[k].position;
          EXPECT_NEAR(p.y, g.terrain->HeightAt(int(std::lround(p.x / 2)), int(std::lround(p.z / 2))), 1e-5f);
          return std::pair{int(std::lround(p.x / 2)), int(std::lround(p.z / 2))};
        };
        float area = 0;
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
          const Vector3 a = m->vertices[m->indices[t]].position, b = m->vertices[m->indices[t + 1]].position,
                        d = m->vertices[m->indices[t + 2]].position;
          const float up = Vector3::Cross(b - a, d - a).y;
          EXPECT_GT(up, 0) << "triangle " << t / 3;
          area += up / 2;
          for (int e = 0; e < 3; ++e) {
            auto from = sample(m->indices[t + std::size_t(e)]), to = sample(m->indices[t + std::size_t((e + 1) % 3)]);
            ++edges[std::minmax(from, to)];
          }
        }
        EXPECT_NEAR(area, float((ei - si) * (ej - sj)) * 4, 1e-2f) << "the square, once";
        int open = 0;
        for (const auto& [edge, uses] : edges) {
          EXPECT_LE(uses, 2);
          if (uses != 1) continue;
          ++open;
          const auto [from, to] = edge;
          const bool onBorder = (from.first == to.first && (from.first == si || from.first == ei)) ||
                                (from.second == to.second && (from.second == sj || from.second == ej));
          EXPECT_TRUE(onBorder) << "open edge inside the section";
          EXPECT_EQ(std::abs(from.first - to.first) + std::abs(from.second - to.second), 1) << "a whole sample step";
        }
        EXPECT_EQ(open, 2 * ((ei - si) + (ej - sj))) << "every step of the border";
      }
      if (fine.lowDetail) {
        EXPECT_LT(fine.lowDetail->vertices.size() * 10, fine.vertices.size() * 7);
      }
      covered += (fine.boundsMax.x - fine.boundsMin.x) * (fine.boundsMax.z - fine.boundsMin.z);
    }
    EXPECT_EQ(coarse, c.coarse);
    EXPECT_NEAR(covered, size * size, 1e-2f) << "the sections tile the terrain";
  }
}

TEST(WorldTerrainMesh, GrassOnTheFlatsRockOnTheWallSnowAboveTheLine) {
  Ground g;
  g.look->dryGrass = g.look->grass;  // no patches, so the flats are exactly grass
  const engine::Mesh mesh = BuildTerrainMesh(*g.terrain, *g.look);
  auto colourAt = [&](int i, int j) { return mesh.vertices[std::size_t(j * 5 + i)].color; };
  EXPECT_LT(Distance(colourAt(0, 2), g.look->grass), 0.02f) << "low flat";
  EXPECT_LT(Distance(colourAt(2, 2), g.look->rock), 0.02f) << "the wall";
  EXPECT_LT(Distance(colourAt(4, 2), g.look->snow), 0.02f) << "high flat, above the snow line";
  // The shares of rock and snow the ground shader lays its detail by.
  struct Share {
    int column;
    float rock, snow;
  };
  for (const Share& want : {Share{0, 0, 0}, Share{2, 1, 0}, Share{4, 0, 1}}) {
    const engine::Vector2 uv = mesh.vertices[std::size_t(2 * 5 + want.column)].uv;
    EXPECT_NEAR(uv.x, want.rock, 0.02f) << "column " << want.column;
    EXPECT_NEAR(uv.y, want.snow, 0.02f) << "column " << want.column;
  }
  // On an even ramp the border keeps the ramp's slope instead of half of it.
  std::vector<float> ramp;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) ramp.push_back(float(i) * 5);
  g.terrain->SetHeights(5, 40, 40, ramp);
  const engine::Mesh sloped = BuildTerrainMesh(*g.terrain, *g.look);
  for (int i : {0, 4}) EXPECT_NEAR(sloped.vertices[std::size_t(2 * 5 + i)].normal.y, sloped.vertices[2 * 5 + 2].normal.y, 1e-5f);
  g.terrain->SetHeights(5, 40, 40, [] {
    std::vector<float> h;
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i) h.push_back(i <= 1 ? 0.0f : i == 2 ? 10.0f : 20.0f);
    return h;
  }());

  g.look->snowCovered = true;
  const engine::Mesh winter = BuildTerrainMesh(*g.terrain, *g.look);
  EXPECT_LT(Distance(winter.vertices[2 * 5].color, g.look->snow), 0.02f) << "snow levels: every flat is snow";
  EXPECT_NE(TerrainLookSignature(*g.look), [&] {
    engine::TerrainRenderer plain;
    return TerrainLookSignature(plain);
  }()) << "a changed look rebuilds the mesh";
}

}  // namespace
}  // namespace device
