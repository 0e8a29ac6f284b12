// Procedural heightmaps: seeded rolling hills, ridges and flattened areas, so content can make a
// grass and a snow landscape from a handful of numbers. The same settings always give the same map.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// A round area pressed to one height (a clearing, a stand's footing), blended into the hills.
struct TerrainFlatArea {
  Vector2 center;     // terrain-local x, z in world units from the terrain's corner
  float radius = 10;  // fully flat inside
  float height = 0;   // above the terrain's position
  float blend = 10;   // width of the slope back to the hills
};

struct TerrainSettings {
  std::uint32_t seed = 1;
  int resolution = 129;   // samples per side
  float width = 500;      // x extent in world units
  float length = 500;     // z extent
  float baseHeight = 0;   // above the terrain's position
  float hillHeight = 8;   // peak-to-trough of the rolling hills
  float hillScale = 120;  // world units across one hill
  int hillOctaves = 4;
  float ridgeHeight = 0;  // sharp crests on top of the hills
  float ridgeScale = 200;
  std::vector<TerrainFlatArea> flatAreas;
};

// Heights row by row along z, each row along x: heights[j * resolution + i], in world units above
// the terrain's position. The rows are shared among up to `threads` threads (0: as many as help, up
// to 4); the map is the same however many.
std::vector<float> GenerateTerrainHeights(const TerrainSettings& settings, int threads = 0);

// Presses the settings' flat areas into heights laid out as above (what GenerateTerrainHeights does
// last), so hills made once can take their clearings later. Heights of the wrong count are left.
void FlattenTerrainAreas(std::span<float> heights, const TerrainSettings& settings);

}  // namespace engine
