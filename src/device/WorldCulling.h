// What a camera can see: the six planes of its view volume, tested against boxes in world space,
// so parts outside the picture are neither drawn nor (for their models) animated.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"

namespace device {

struct WorldBox {
  glm::vec3 center{0};
  glm::vec3 extents{0};  // half sizes along the world axes
};

// The world box around a mesh's bounds placed by `model`.
WorldBox BoundsInWorld(const engine::Mesh& mesh, const glm::mat4& model);
// The world box around the local box from `lo` to `hi` placed by `model`.
WorldBox BoundsInWorld(engine::Vector3 lo, engine::Vector3 hi, const glm::mat4& model);

class Frustum {
 public:
  // From a projection times view matrix whose clip depth runs from -w to w (OpenGL's).
  static Frustum FromViewProjection(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one of the planes.
  bool Intersects(const WorldBox& box) const;
  // False only when the box, swept `length` metres along the unit `direction` (a caster's shade
  // thrown along the sunlight), lies wholly outside one of the planes.
  bool IntersectsSwept(const WorldBox& box, glm::vec3 direction, float length) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace device
