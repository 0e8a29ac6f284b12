// Coarser copies of meshes for things seen from far away: vertices gathered into cells of a grid,
// each cell's vertices merged into one, and the triangles that collapse dropped.
#pragma once

#include "platform/render/Mesh.h"

namespace content {

// Merges vertices within cells of `cell` metres (position, normal and colour averaged); triangles
// left with two corners in one cell go. Bounds are recalculated; the name gains "/low". It is
// closed when the mesh was and no piece of it came out inside out.
engine::Mesh Simplified(const engine::Mesh& mesh, float cell);

// Whether some place lies inside the surface more times than outside (a piece turned inside out):
// seen from there, the nearest face is a back face. A closed mesh without such a place may leave
// its back faces out wherever it is drawn, the sun's map too.
bool InsideOutAnywhere(const engine::Mesh& mesh);

// A cell that keeps a mesh's thinnest parts: half its smallest extent, at least `floor` metres.
float SimplifyCellFor(const engine::Mesh& mesh, float floor = 0.01f);

}  // namespace content
