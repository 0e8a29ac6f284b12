// Draws one mesh at many fixed places under its object (the tufts of grass over a patch of ground):
// the places are kept rather than a merged copy of the mesh for each, and the renderer draws them
// in one call and culls them together by the box round them all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Where one copy stands in its object's space: moved, turned, then grown evenly (scale above 0).
struct MeshPlacement {
  Vector3 position;
  Quaternion rotation;
  float scale = 1;
};

class MeshInstances : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr material;

  void SetPlacements(std::vector<MeshPlacement> placements);
  const std::vector<MeshPlacement>& placements() const { return placements_; }
  // Changes with every SetPlacements, and differs between any two components that ever lived.
  std::uint64_t revision() const { return revision_; }

 private:
  std::vector<MeshPlacement> placements_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
