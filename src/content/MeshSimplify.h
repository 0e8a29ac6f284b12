// Coarser copies of meshes for things seen from far away: vertices gathered into cells of a grid,
// each cell's vertices merged into one, and the triangles that collapse dropped.
#pragma once

#include "platform/render/Mesh.h"

namespace content {

// Merges vertices within cells of `cell` metres (position, normal and colour averaged); triangles
// left with two corners in one cell go. Bounds are recalculated; the name gains "/low".
engine::Mesh Simplified(const engine::Mesh& mesh, float cell);

// A cell that keeps a mesh's thinnest parts: half its smallest extent, at least `floor` metres.
float SimplifyCellFor(const engine::Mesh& mesh, float floor = 0.01f);

}  // namespace content
