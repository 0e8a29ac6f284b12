// Building blocks of the articulated models: part objects under a parent, a mesh renderer on a
// part, and the few shared materials the models are drawn with (their colour is in the vertices,
// so one material serves nearly everything and the renderer can batch it).
#pragma once

#include <span>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content {

// Lit, white, opaque: the colour comes from the mesh's vertices.
engine::MaterialPtr ModelMaterial();
// Lit and shiny: a rifle's steel, bluing and brass.
engine::MaterialPtr MetalMaterial();
// Lit with a soft sheen: oiled wood and polymer stocks.
engine::MaterialPtr StockMaterial();
// Unlit, see-through, both faces: a muzzle's flash (its light is in the vertex colours).
engine::MaterialPtr FlashMaterial();
// Lit, see-through grey: powder smoke.
engine::MaterialPtr SmokeMaterial();
// Unlit: glass of scope lenses and eyes, which should not go flat grey in shade.
engine::MaterialPtr GlossMaterial();
// The water surface: the device's water shader, a blue-green tint, half transparent.
engine::MaterialPtr WaterMaterial();

// A child object at a local position and rotation (Euler degrees).
engine::GameObject& AddPart(engine::GameObject& parent, std::string name, engine::Vector3 localPosition,
                            engine::Vector3 localEuler = {});
// The meshes of a model's rigid parts, each in its part's own space, as one mesh whose vertices
// carry the index of their part in `parts` (for a PartsRenderer). Its chain of stand-ins is made
// level by level of the parts' own chains (a part with a shorter one keeps its coarsest form), each
// switched to at the farthest of the parts' distances for that level, with the same part indices.
engine::Mesh MergedParts(std::string name, std::span<const engine::Mesh> parts);

// A mesh renderer with the given mesh (model material unless told otherwise).
engine::MeshRenderer& AttachMesh(engine::GameObject& object, engine::MeshPtr mesh, bool castShadow = false,
                                 engine::MaterialPtr material = nullptr);

}  // namespace content
