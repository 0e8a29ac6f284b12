// Ground cover round the stands: patches near each stand, lying on the ground, none under the
// stand's legs, under water or beyond the distance where it has faded out.
#include "scenes/GroundCover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/GroundCoverModels.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessEngine.h"

namespace scenes {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(GroundCover, LiesOnTheGroundRoundEachStandAndNowhereElse) {
  testsupport::HeadlessEngine headless;
  engine::GameObject& land = headless->CreateObject("Terrain");
  land.transform().setPosition({-160, 0, -160});
  auto& terrain = land.AddComponent<engine::Terrain>();
  // A gentle slope down to the east: the low side (x > 40) lies under water at 1.5.
  std::vector<float> heights;
  for (int j = 0; j < 33; ++j)
    for (int i = 0; i < 33; ++i) heights.push_back(std::max(0.0f, 4.0f - float(i - 16) * 0.25f));
  terrain.SetHeights(33, 320, 320, heights);
  // A third stand far to the east stands lower than the lake's water but dry, away from it.
  const std::vector<Vector2> stands{{0, 0}, {80, -60}, {150, 150}};
  ScatterGroundCover({.scene = "GroundCoverTest", .mood = LevelMood::Day, .lakeAt = {110, -60}, .lakeRadius = 25,
                      .waterLevel = 1.5f},
                     terrain, stands);

  engine::GameObject* cover = headless->Find("GroundCover");
  ASSERT_NE(cover, nullptr);
  int near[3] = {};
  for (engine::Transform* child : cover->transform().children()) {
    const auto* r = child->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    EXPECT_EQ(r->material, content::GroundCoverMaterial());
    for (const engine::MeshVertex& v : r->mesh->vertices) {
      const Vector2 p{v.position.x, v.position.z};
      float nearest = 1e9f;
      for (const Vector2& s : stands) nearest = std::min(nearest, (p - s).magnitude());
      ASSERT_LT(nearest, 36.0f + 0.6f) << "beyond the reach of any stand";
      ASSERT_GT(nearest, 2.4f - 0.6f) << "under a stand's legs";
      const float ground = terrain.SampleHeight({p.x, 0, p.y});
      const bool byTheLake = (p - Vector2{110, -60}).magnitude() < 25 * 1.5f - 0.6f;
      if (byTheLake) {
        ASSERT_GT(ground, 1.5f + 0.25f) << "under water at " << p.x << ", " << p.y;
      }
      ASSERT_NEAR(v.position.y, ground + 0.25f, 0.45f) << "off the ground";
    }
    const Vector3 mid = (r->mesh->boundsMin + r->mesh->boundsMax) * 0.5f;
    for (std::size_t s = 0; s < stands.size(); ++s)
      if ((Vector2{mid.x, mid.z} - stands[s]).magnitude() < 45) ++near[s];
  }
  EXPECT_GT(near[0], 10);
  // Part of the second stand's round is under the lake: fewer patches, but some.
  EXPECT_GT(near[1], 3);
  EXPECT_LT(near[1], near[0]);
  EXPECT_GT(near[2], 10) << "low ground away from the lake grows like any other";
}

// The patches are baked side by side on several threads: the same ground gets the same cover,
// patch for patch and vertex for vertex, in the same order, however the threads ran.
TEST(GroundCover, TheSameGroundGetsTheSameCoverEveryTime) {
  testsupport::HeadlessEngine headless;
  engine::GameObject& land = headless->CreateObject("Terrain");
  land.transform().setPosition({-100, 0, -100});
  auto& terrain = land.AddComponent<engine::Terrain>();
  std::vector<float> heights;
  for (int j = 0; j < 33; ++j)
    for (int i = 0; i < 33; ++i) heights.push_back(std::sin(float(i) * 0.4f) + std::cos(float(j) * 0.3f));
  terrain.SetHeights(33, 200, 200, heights);
  const std::vector<Vector2> stands{{0, 0}, {40, 30}};
  // Each run has a scene name of its own, so nothing comes from the cache.
  for (const char* scene : {"SameCoverA", "SameCoverB", "SameCoverC"})
    ScatterGroundCover({.scene = scene, .mood = LevelMood::Dry, .lakeAt = {}, .lakeRadius = 0, .waterLevel = 0},
                       terrain, stands);
  std::vector<std::vector<const engine::Mesh*>> runs;
  const engine::Transform* cover = nullptr;
  for (const auto* r : headless->FindObjectsOfType<engine::MeshRenderer>()) {
    const engine::Transform* parent = r->gameObject().transform().parent();
    if (parent != cover) runs.emplace_back(), cover = parent;
    runs.back().push_back(r->mesh.get());
  }
  ASSERT_EQ(runs.size(), 3u);
  ASSERT_GT(runs[0].size(), 10u);
  for (std::size_t r = 1; r < runs.size(); ++r) {
    ASSERT_EQ(runs[r].size(), runs[0].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
      const engine::Mesh& a = *runs[0][i];
      const engine::Mesh& b = *runs[r][i];
      EXPECT_NE(&a, &b);
      ASSERT_EQ(a.vertices.size(), b.vertices.size()) << "patch " << i;
      EXPECT_EQ(a.indices, b.indices) << "patch " << i;
      for (std::size_t v = 0; v < a.vertices.size(); ++v) {
        const engine::MeshVertex &p = a.vertices[v], &q = b.vertices[v];
        const bool same = p.position.x == q.position.x && p.position.y == q.position.y &&
                          p.position.z == q.position.z && p.normal.x == q.normal.x && p.normal.y == q.normal.y &&
                          p.normal.z == q.normal.z;
        ASSERT_TRUE(same) << "patch " << i << " vertex " << v;
      }
    }
  }
}

}  // namespace
}  // namespace scenes
