// Draws a model of rigid parts (an animal) as one mesh: each vertex follows the transform of the
// part that carries it (Mesh::vertexParts indexes `parts`), so the animation, a ragdoll's physics
// or anything else that moves the parts moves what is drawn, in one draw for the whole model.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class PartsRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr material;
  // Where each part stands; a part destroyed or switched off shows nothing.
  std::vector<Ref<Transform>> parts;
  // The part that lays a soft blob shadow on the ground (as MeshRenderer::castShadow), or -1.
  int shadowPart = -1;
};

}  // namespace engine
