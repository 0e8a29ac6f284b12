// The terrain: generated heights, height sampling agreeing with its heightfield collider, normals,
// edges and the active terrain.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

TerrainSettings Landscape(std::uint32_t seed) {
  TerrainSettings s;
  s.seed = seed;
  s.baseHeight = 4;
  s.hillHeight = 20;
  s.hillScale = 90;
  s.ridgeHeight = 9;
  s.ridgeScale = 150;
  s.flatAreas.push_back({{200, 200}, 15, 6, 20});
  return s;
}

TEST(TerrainHeights, SampleHeightAgreesWithARayDownOnTheCollider) {
  struct Case {
    const char* what;
    Vector3 corner;
    float size;
    int resolution;
  };
  const Case cases[] = {
      {"a 129 grid at the origin", {0, 0, 0}, 400, 129},
      {"a coarse grid moved and raised", {-250, 12.5f, 75}, 400, 33},
      {"a fine grid on a small patch", {10, -3, -10}, 64, 257},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    TerrainSettings s = Landscape(11);
    s.resolution = c.resolution;
    for (auto& area : s.flatAreas) area.center = {c.size / 2, c.size / 2};
    Terrain& terrain = scene.Ground(c.corner, c.size, s);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> along(0.0f, c.size);
    for (int i = 0; i < 300; ++i) {
      Vector3 p{c.corner.x + along(rng), 0, c.corner.z + along(rng)};
      float h = terrain.SampleHeight(p);
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({p.x, 1000, p.z}, Vector3::down(), hit)) << p.x << ", " << p.z;
      EXPECT_TRUE(hit.isTerrain);
      EXPECT_EQ(hit.collider->gameObject().name(), "Terrain");
      EXPECT_NEAR(hit.point.y, h, 2e-3f) << p.x << ", " << p.z;
      EXPECT_GT(Vector3::Dot(hit.normal, terrain.SampleNormal(p)), 0.9999f) << p.x << ", " << p.z;
    }
    // The generated shape is there: hills of some size, and the flat area flat.
    EXPECT_GT(terrain.maxHeight() - terrain.minHeight(), 5.0f);
    Vector3 mid{c.corner.x + c.size / 2, 0, c.corner.z + c.size / 2};
    EXPECT_NEAR(terrain.SampleHeight(mid), c.corner.y + 6, 1e-4f);
    EXPECT_NEAR(terrain.SampleNormal(mid).y, 1.0f, 1e-5f);
  }
}

// Rays across the hills at a slant, as a shot flies: each strikes the first slope in its way, the
// one a walk along the ray over the sampled heights meets, however the heightfield skips the
// stretches of land a ray passes high above.
TEST(TerrainHeights, SlantedRaysStrikeTheFirstSlopeInTheirWay) {
  PhysicsScene scene;
  TerrainSettings s = Landscape(23);
  s.resolution = 129;
  Terrain& terrain = scene.Ground({-200, 0, -200}, 400, s);
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> along(-150.0f, 150.0f), turn(0.0f, 360.0f), dip(6.0f, 25.0f),
      above(4.0f, 40.0f);
  int struck = 0;
  for (int i = 0; i < 200; ++i) {
    Vector3 from{along(rng), 0, along(rng)};
    from.y = terrain.SampleHeight(from) + above(rng);
    const Vector3 dir = Quaternion::Euler(dip(rng), turn(rng), 0) * Vector3::forward();
    // The first crossing below the sampled land, in steps of 2 cm, then narrowed down.
    float lo = 0, hi = -1;
    for (float t = 0.02f; t < 600; t += 0.02f) {
      const Vector3 p = from + dir * t;
      if (!terrain.ContainsXZ(p)) break;
      if (p.y < terrain.SampleHeight(p)) {
        hi = t;
        break;
      }
      lo = t;
    }
    RaycastHit hit;
    const bool hitLand = Physics::Raycast(from, dir, hit, 600);
    if (hi < 0) {
      EXPECT_FALSE(hitLand && terrain.ContainsXZ(hit.point)) << i;
      continue;
    }
    ++struck;
    ASSERT_TRUE(hitLand) << i;
    EXPECT_TRUE(hit.isTerrain) << i;
    EXPECT_GE(hit.distance, lo - 0.05f) << i;
    EXPECT_LE(hit.distance, hi + 0.05f) << i;
  }
  EXPECT_GT(struck, 150);
}

TEST(TerrainHeights, OutsideTheGridSamplingHoldsTheEdgeAndRaysMiss) {
  PhysicsScene scene;
  Terrain& terrain = scene.Ground({0, 0, 0}, 100, Landscape(3));
  EXPECT_EQ(terrain.SampleHeight({-50, 0, 30}), terrain.SampleHeight({0, 0, 30}));
  EXPECT_EQ(terrain.SampleHeight({130, 0, 500}), terrain.SampleHeight({100, 0, 100}));
  EXPECT_FALSE(Physics::Raycast({-50, 500, 30}, Vector3::down()));
  EXPECT_FALSE(terrain.ContainsXZ({-50, 0, 30}));
}

TEST(TerrainHeights, TheSameSettingsGiveTheSameLandAndTheSeedChangesIt) {
  auto a = GenerateTerrainHeights(Landscape(1));
  auto b = GenerateTerrainHeights(Landscape(1));
  auto c = GenerateTerrainHeights(Landscape(2));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  ASSERT_EQ(a.size(), 129u * 129u);
}

// A level makes its hills once and presses its clearings in afterwards; a big map is made in bands
// of rows: both must give the very map made in one go.
TEST(TerrainHeights, ClearingsPressedLaterAndBandsOfRowsGiveTheSameMap) {
  for (int resolution : {33, 129, 257}) {
    TerrainSettings s = Landscape(4);
    s.resolution = resolution;
    s.ridgeHeight = 6;
    s.flatAreas = {{{40, 60}, 12, 3.5f, 8}, {{45, 62}, 4, 9, 0}, {{480, 10}, 20, 1, 30}};
    const std::vector<float> whole = GenerateTerrainHeights(s);

    TerrainSettings hillsOnly = s;
    hillsOnly.flatAreas.clear();
    std::vector<float> pressed = GenerateTerrainHeights(hillsOnly);
    EXPECT_NE(pressed, whole) << resolution;
    FlattenTerrainAreas(pressed, s);
    EXPECT_EQ(pressed, whole) << resolution;

    for (int threads : {2, 3, 4}) EXPECT_EQ(GenerateTerrainHeights(s, threads), GenerateTerrainHeights(s, 1)) << resolution;
  }
}

TEST(TerrainHeights, NewHeightsRebuildTheColliderAndBadOnesAreRefused) {
  PhysicsScene scene;
  Terrain& terrain = scene.Ground({0, 0, 0}, 100, Landscape(3));
  terrain.SetHeights(3, 100, 100, std::vector<float>(9, 7.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({30, 100, 60}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 7.0f, 1e-3f);

  terrain.SetHeights(3, 100, 100, std::vector<float>(8, 1.0f));  // one short
  EXPECT_TRUE(Log::Contains("TERRAIN:"));
  EXPECT_EQ(terrain.SampleHeight({30, 0, 60}), 7.0f);
  ASSERT_TRUE(Physics::Raycast({30, 100, 60}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 7.0f, 1e-3f);
}

TEST(TerrainHeights, TheActiveTerrainIsTheFirstEnabledOne) {
  PhysicsScene scene;
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  Terrain& grass = scene.Ground({0, 0, 0}, 100, Landscape(1));
  Terrain& snow = scene.Ground({0, 0, 200}, 100, Landscape(2));
  EXPECT_EQ(Terrain::activeTerrain(), &grass);
  grass.gameObject().SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), &snow);
  EXPECT_FALSE(Physics::Raycast({50, 100, 50}, Vector3::down()));
  grass.gameObject().SetActive(true);
  EXPECT_EQ(Terrain::activeTerrain(), &snow);
  Destroy(&snow.gameObject());
  scene.Frames(1);
  EXPECT_EQ(Terrain::activeTerrain(), &grass);
}

}  // namespace
}  // namespace physicstest
