// Small things on the ground near the stands: tufts of grass, flowers, stones and, in the snow,
// dead stalks with lumps of snow. Each is a mesh of a few dozen triangles standing on its origin,
// drawn with a material that thins out with distance (nothing to see beyond a few tens of metres).
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

enum class GroundCover { Grass, DryGrass, Flowers, Stones, WinterStalks };
inline constexpr int kGroundCoverKinds = 5;
inline constexpr int kGroundCoverVariants = 3;

// Variants out of range wrap round. Each comes with a coarser stand-in (the same blades, stones and
// flowers in fewer triangles) drawn beyond `kGroundCoverCoarseFrom` metres.
engine::MeshPtr GroundCoverMesh(GroundCover kind, int variant);
inline constexpr float kGroundCoverCoarseFrom = 14;

// Lit; gone by `kGroundCoverFadeEnd` metres from the eye.
inline constexpr float kGroundCoverFadeStart = 28;
inline constexpr float kGroundCoverFadeEnd = 42;
engine::MaterialPtr GroundCoverMaterial();

}  // namespace content
