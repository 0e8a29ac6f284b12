// The landscape's furniture: pines and broadleaf trees, bushes, rocks, the wooden hunting stand,
// fence sections and water. Each is one shared mesh (one draw call, a few hundred triangles at
// most), standing on its origin, in metres. Variants out of range wrap round.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"

namespace content {

inline constexpr int kPineVariants = 3;
inline constexpr int kBroadleafVariants = 3;
inline constexpr int kBushVariants = 3;
inline constexpr int kRockVariants = 4;

// Trees and bushes come with a coarser stand-in (fewer vertices, the same outline) drawn beyond
// this many metres.
inline constexpr float kSceneryCoarseFrom = 40;

// Snow-laden pines for the winter levels.
engine::MeshPtr PineTreeMesh(int variant, bool snow = false);
engine::MeshPtr BroadleafTreeMesh(int variant);
engine::MeshPtr BushMesh(int variant);
engine::MeshPtr RockMesh(int variant);
// A raised shooting platform on four legs with a rail and a ladder on its -Z side.
engine::MeshPtr HuntingStandMesh();
// Where a hunter stands on it, from its origin.
inline constexpr float kHuntingStandFloor = 3.0f;
// A 3 m section along +X from the origin: a post at each end and two rails.
engine::MeshPtr FenceSectionMesh();
inline constexpr float kFenceSectionLength = 3.0f;
// A flat water surface of the given size, centred on the origin, facing up.
engine::MeshPtr WaterMesh(float width, float length);

// Each adds a mesh renderer with the model material (water: the water material) to the object.
void BuildPineTree(engine::GameObject& object, int variant, bool snow = false);
void BuildBroadleafTree(engine::GameObject& object, int variant);
void BuildBush(engine::GameObject& object, int variant);
void BuildRock(engine::GameObject& object, int variant);
void BuildHuntingStand(engine::GameObject& object);
void BuildFenceSection(engine::GameObject& object);
void BuildWater(engine::GameObject& object, float width, float length);

}  // namespace content
