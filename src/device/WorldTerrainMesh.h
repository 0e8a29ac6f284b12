// The drawn surface of a terrain: one vertex per height sample, split into triangles the way the
// collider splits them, coloured grass, dry grass, rock and snow by height and slope; each vertex's
// uv holds its shares of rock and snow for the detail the ground shader lays over the colour.
// It is drawn in square sections, each culled against the view on its own, each with a coarser
// stand-in for far away whose border keeps every sample, so neighbours of either kind meet
// without cracks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/physics/Terrain.h"
#include "platform/render/TerrainRenderer.h"

namespace device {

// Cells along each side of a section (the last row and column may hold fewer).
inline constexpr int kTerrainSectionCells = 32;
// Sections whose middle is farther than this (metres, through a 60 degree view) draw their stand-in.
inline constexpr float kTerrainCoarseFrom = 120;

// In the terrain's own space (its corner at the origin); clockwise seen from above.
engine::Mesh BuildTerrainMesh(const engine::Terrain& terrain, const engine::TerrainRenderer& look);

// The same surface in sections of `cells` x `cells` cells, row by row from the terrain's corner.
std::vector<engine::Mesh> BuildTerrainSections(const engine::Terrain& terrain, const engine::TerrainRenderer& look,
                                               int cells = kTerrainSectionCells);

// Changes whenever a colour or threshold of the look changes, so the mesh is rebuilt.
std::uint64_t TerrainLookSignature(const engine::TerrainRenderer& look);

}  // namespace device
