// Draws a mesh with a material at its object's transform, while the object is active and the
// renderer enabled. castShadow: a soft blob on the ground under the object (animals, trees) where
// the sun's shadow map does not reach (beyond its distance, or a sun without shadows).
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr material;
  bool castShadow = false;
  int layer() const;
};

}  // namespace engine
