/*
 * Builds the land of a hunt and, if its shape has one, the lake. Heights are generated from the
 * shape's seed, levelled for meadows, lake bed and footings, raised at the rim, and then cached by
 * scene name; BuildGround puts them into a terrain object. The lake is two objects: a disc to be
 * seen and a set of thin boxes for rays to strike. World coordinates have their origin in the
 * middle of the land while the height grid starts at its corner, so half the size is added on the
 * way into the grid.
 */
#include "scenes/LevelGround.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "animals/AnimalMotion.h"
#include "content/MeshCache.h"
#include "content/ModelParts.h"
#include "content/Primitives.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainGenerator.h"
#include "platform/render/TerrainRenderer.h"
#include "scenes/ImpactEffects.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int kWaterLayer = 4;  // the water's picture: rays pass over it
// The surface a bullet strikes: strips of thin boxes inside the disc, their tops on the water.
constexpr int kSurfaceStrips = 12;
constexpr float kSurfaceThickness = 0.3f;

// Flat at both ends, so a slope shaped by it starts and stops without a crease. Input outside 0 to
// 1 is clamped; 0.25 gives 0.0625 * 2.5, about 0.16.
float Smooth(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// Bilinear height of a grid laid out like GenerateTerrainHeights, at terrain-local x, z.
float SampleGrid(const std::vector<float>& h, const GroundShape& shape, float x, float z) {
  const int n = shape.resolution;
  const float cell = shape.size / float(n - 1);
  const float fx = Mathf::Clamp(x / cell, 0.0f, float(n - 1)), fz = Mathf::Clamp(z / cell, 0.0f, float(n - 1));
  // The cell index stops at n - 2 so that i + 1 and j + 1 stay inside the grid. With 5 samples
  // over a size of 40, x = 40 gives fx 4, i 3 and tx 1, which is exactly the last sample. The grid
  // needs at least two samples a side.
  const int i = std::min(int(fx), n - 2), j = std::min(int(fz), n - 2);
  const float tx = fx - float(i), tz = fz - float(j);
  auto at = [&](int a, int b) { return h[std::size_t(b) * std::size_t(n) + std::size_t(a)]; };
  const float lo = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
  const float hi = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
  return lo + (hi - lo) * tz;
}

// waterLevel means something only when the shape has a lake.
struct Heights {
  std::vector<float> grid;
  float waterLevel = 0;
};

// Every levelled area takes its target height from the untouched natural grid, so one area's
// height never depends on another's. The work on the result goes in a fixed order: flatten, then
// raise the rim.
Heights MakeHeights(const GroundShape& shape, std::span<const Vector2> footings) {
  TerrainSettings s;
  s.seed = shape.seed;
  s.resolution = shape.resolution;
  s.width = s.length = shape.size;
  s.baseHeight = shape.hillHeight;  // keeps the lowest ground above zero
  s.hillHeight = shape.hillHeight;
  s.hillScale = shape.hillScale;
  s.ridgeHeight = shape.ridgeHeight;
  s.ridgeScale = shape.ridgeScale;
  const std::vector<float> natural = GenerateTerrainHeights(s);
  const float half = shape.size / 2;
  auto naturalAt = [&](Vector2 world) { return SampleGrid(natural, shape, world.x + half, world.y + half); };

  Heights out;
  for (const Meadow& m : shape.meadows)
    s.flatAreas.push_back({{m.at.x + half, m.at.y + half}, m.radius, naturalAt(m.at) + m.lift, m.radius * 0.8f});
  if (shape.lake.radius > 0) {
    const float shore = naturalAt(shape.lake.at);
    const float floor = shore - shape.lake.depth;
    s.flatAreas.push_back({{shape.lake.at.x + half, shape.lake.at.y + half}, shape.lake.radius * 0.7f, floor,
                           shape.lake.radius * 0.6f});
    // The water stands at 0.7 of the depth, below the natural shore. With the shore at 10 and a
    // depth of 4, the bed is at 6 and the water at 8.8.
    out.waterLevel = floor + shape.lake.depth * 0.7f;
  }
  // Footings last: a stand on a meadow's edge still stands level.
  for (const Vector2& f : footings) s.flatAreas.push_back({{f.x + half, f.y + half}, 3.5f, naturalAt(f), 6});
  out.grid = natural;
  FlattenTerrainAreas(out.grid, s);

  // The rim: the land rises towards the edge so the world ends in hills, not a cliff.
  const int n = shape.resolution;
  // The rise begins at 0.34 of the size from the middle and is complete at 0.5; the corners,
  // farther out, get the same full height. For a size of 200 that is 68 to 100, and a point at 84
  // gets half of rimHeight. It is added after the levelling, so an area stays level only inside
  // the inner circle.
  const float cell = shape.size / float(n - 1), rimStart = shape.size * 0.34f;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float d = std::hypot(float(i) * cell - half, float(j) * cell - half);
      out.grid[std::size_t(j) * std::size_t(n) + std::size_t(i)] += shape.rimHeight * Smooth((d - rimStart) / (half - rimStart));
    }
  return out;
}

// Only the key decides whether stored heights are used: shape and footings count on the first call
// for a name and are ignored afterwards. A scene name must therefore always come with the same
// shape and footings. The reference stays valid, as nothing is ever removed.
const Heights& CachedHeights(const std::string& key, const GroundShape& shape, std::span<const Vector2> footings) {
  static std::map<std::string, std::unique_ptr<const Heights>> cache;
  if (auto it = cache.find(key); it != cache.end()) return *it->second;
  return *cache.emplace(key, std::make_unique<const Heights>(MakeHeights(shape, footings))).first->second;
}

// One mesh of radius 1 shared by every lake; the water object's scale gives it its size.
MeshPtr WaterDisc() {
  return content::CachedMesh("water_disc", [] {
    content::MeshBuilder b("water_disc");
    b.Frustum(1, 1, 0.001f, {}, 48);
    return b.Build();
  });
}

// Strips across the disc, each as long as the disc's chord at its outer edge, so no part of the
// surface reaches past the water's rim onto dry land.
void AddWaterSurface(Vector3 centre, float radius) {
  GameObject& surface = CreateWaterSurface(centre);
  const auto water = SurfaceMaterial("Water");
  const float width = 2 * radius / float(kSurfaceStrips);
  for (int i = 0; i < kSurfaceStrips; ++i) {
    const float lo = -radius + width * float(i), hi = lo + width;
    // The edge farther from the middle has the shorter chord, so it sets the strip's length. With
    // radius 12 the strips are 2 wide: the one from -10 to -8 gets a half chord of the root of 144
    // - 100, about 6.6, while the outermost on each side come to 0 and are left out. The max keeps
    // rounding from putting a negative number under the root.
    const float edge = std::max(std::abs(lo), std::abs(hi));
    const float halfChord = std::sqrt(std::max(radius * radius - edge * edge, 0.0f));
    if (halfChord <= 0) continue;
    auto& strip = surface.AddComponent<BoxCollider>();
    strip.setCenter({(lo + hi) / 2, -kSurfaceThickness / 2, 0});
    strip.setSize({width, kSurfaceThickness, 2 * halfChord});
    strip.material = water;
  }
}

}  // namespace

// Gives an object without colliders, on the layer set up for rays only; the caller adds the
// shapes, with their tops at the object's height.
GameObject& CreateWaterSurface(Vector3 at) {
  Physics::SetRaysOnly(animals::kWaterSurfaceLayer);
  GameObject& surface = GameObject::Create("WaterSurface");
  surface.setLayer(animals::kWaterSurfaceLayer);
  surface.transform().setPosition(at);
  return surface;
}

Ground BuildGround(const std::string& sceneName, const GroundShape& shape, std::span<const Vector2> footings,
                   LevelMood mood) {
  const Heights& heights = CachedHeights(sceneName, shape, footings);
  Ground ground;
  GameObject& land = GameObject::Create("Terrain");
  // Puts the grid's corner at minus half the size, so the land's middle lies on the world's
  // origin, as MakeHeights assumes.
  land.transform().setPosition({-shape.size / 2, 0, -shape.size / 2});
  auto& terrain = land.AddComponent<Terrain>();
  terrain.SetHeights(shape.resolution, shape.size, shape.size, heights.grid);
  land.AddComponent<TerrainCollider>();
  ColourGround(land.AddComponent<TerrainRenderer>(), mood);
  ground.terrain = &terrain;

  if (shape.lake.radius > 0) {
    ground.hasLake = true;
    ground.waterLevel = heights.waterLevel;
    GameObject& water = GameObject::Create("Water");
    water.setLayer(kWaterLayer);
    water.transform().setPosition({shape.lake.at.x, heights.waterLevel, shape.lake.at.y});
    // Disc and strips share this radius, so what bullets strike stays within what is seen. A lake
    // radius of 20 gives 23.
    const float r = shape.lake.radius * 1.15f;
    water.transform().setLocalScale({r, 1, r});
    content::AttachMesh(water, WaterDisc(), false, content::WaterMaterial());
    // The strips hang on an object of their own and not under the water, whose scale would stretch
    // the boxes.
    AddWaterSurface(water.transform().position(), r);
  }
  return ground;
}

}  // namespace scenes
