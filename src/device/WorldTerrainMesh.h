// The drawn surface of a terrain: one vertex per height sample, split into triangles the way the
// collider splits them, coloured grass, dry grass, rock and snow by height and slope; each vertex's
// uv holds its shares of rock and snow for the detail the ground shader lays over the colour.
#pragma once

#include <cstdint>

#include "platform/render/Mesh.h"
#include "platform/physics/Terrain.h"
#include "platform/render/TerrainRenderer.h"

namespace device {

// In the terrain's own space (its corner at the origin); clockwise seen from above.
engine::Mesh BuildTerrainMesh(const engine::Terrain& terrain, const engine::TerrainRenderer& look);

// Changes whenever a colour or threshold of the look changes, so the mesh is rebuilt.
std::uint64_t TerrainLookSignature(const engine::TerrainRenderer& look);

}  // namespace device
