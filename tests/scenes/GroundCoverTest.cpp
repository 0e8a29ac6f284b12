// Ground cover round the stands: patches near each stand, lying on the ground, none under the
// stand's legs, under water or beyond the distance where it has faded out.
#include "scenes/GroundCover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "content/GroundCoverModels.h"
#include "platform/render/MeshInstances.h"
#include "support/HeadlessEngine.h"

namespace scenes {
namespace {

using engine::Vector2;
using engine::Vector3;

// Every clump of every patch, in world space.
struct Clump {
  const engine::MeshInstances* drawn;
  engine::MeshPlacement at;
};

std::vector<Clump> ClumpsOf(const engine::GameObject& cover) {
  std::vector<Clump> out;
  for (engine::Transform* child : cover.transform().children())
    for (const auto* drawn : child->gameObject().GetComponents<engine::MeshInstances>())
      for (const engine::MeshPlacement& at : drawn->placements()) out.push_back({drawn, at});
  return out;
}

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
  std::set<const engine::Mesh*> meshes;
  for (const Clump& c : ClumpsOf(*cover)) {
    ASSERT_TRUE(c.drawn->mesh);
    EXPECT_EQ(c.drawn->material, content::GroundCoverMaterial());
    meshes.insert(c.drawn->mesh.get());
    const Vector2 p{c.at.position.x, c.at.position.z};
    float nearest = 1e9f;
    std::size_t by = 0;
    for (std::size_t s = 0; s < stands.size(); ++s)
      if (const float d = (p - stands[s]).magnitude(); d < nearest) nearest = d, by = s;
    ASSERT_LT(nearest, 36.0f) << "beyond the reach of any stand";
    ASSERT_GT(nearest, 2.4f) << "under a stand's legs";
    const float ground = terrain.SampleHeight({p.x, 0, p.y});
    if ((p - Vector2{110, -60}).magnitude() < 25 * 1.5f) {
      ASSERT_GE(ground, 1.5f + 0.3f) << "under water at " << p.x << ", " << p.y;
    }
    ASSERT_NEAR(c.at.position.y, ground, 1e-3f) << "off the ground";
    ASSERT_GE(c.at.scale, 0.75f);
    ASSERT_LE(c.at.scale, 1.35f);
    ++near[by];
  }
  // A few tuft meshes shared by every patch, not a copy per clump.
  EXPECT_GE(meshes.size(), 3u);
  EXPECT_LE(meshes.size(), 9u);
  EXPECT_GT(near[0], 500);
  // Part of the second stand's round is under the lake: fewer clumps, but some.
  EXPECT_GT(near[1], 100);
  EXPECT_LT(near[1], near[0]);
  EXPECT_GT(near[2], 500) << "low ground away from the lake grows like any other";
}

// The same ground gets the same cover every time, clump for clump, in the same order, laid out
// afresh or kept from the scene's first load: the pictures of a hunt do not change between loads.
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
  std::vector<std::vector<Clump>> runs;
  // Each run but the last has a scene name of its own, so it lays out afresh; the last reloads the first.
  for (const char* scene : {"SameCoverA", "SameCoverB", "SameCoverA"}) {
    ScatterGroundCover({.scene = scene, .mood = LevelMood::Dry, .lakeAt = {}, .lakeRadius = 0, .waterLevel = 0},
                       terrain, stands);
    engine::GameObject* cover = headless->Find("GroundCover");
    ASSERT_NE(cover, nullptr);
    runs.push_back(ClumpsOf(*cover));
    cover->setName("Scattered");
  }
  ASSERT_GT(runs[0].size(), 100u);
  for (std::size_t r = 1; r < runs.size(); ++r) {
    ASSERT_EQ(runs[r].size(), runs[0].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
      const Clump &a = runs[0][i], &b = runs[r][i];
      EXPECT_NE(a.drawn, b.drawn);
      const bool same = a.drawn->mesh == b.drawn->mesh && a.at.position.x == b.at.position.x &&
                        a.at.position.y == b.at.position.y && a.at.position.z == b.at.position.z &&
                        a.at.rotation.y == b.at.rotation.y && a.at.rotation.w == b.at.rotation.w &&
                        a.at.scale == b.at.scale;
      ASSERT_TRUE(same) << "run " << r << " clump " << i;
    }
  }
}

}  // namespace
}  // namespace scenes
