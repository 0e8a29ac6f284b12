#include "device/WorldCulling.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace device {

WorldBox BoundsInWorld(const engine::Mesh& mesh, const glm::mat4& model) {
  return BoundsInWorld(mesh.boundsMin, mesh.boundsMax, model);
}

WorldBox BoundsInWorld(engine::Vector3 low, engine::Vector3 high, const glm::mat4& model) {
  const glm::vec3 lo(low.x, low.y, low.z), hi(high.x, high.y, high.z);
  const glm::vec3 center = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  WorldBox box;
  box.center = glm::vec3(model * glm::vec4(center, 1.0f));
  // The box's half sizes through the absolute matrix: a tight axis-aligned box around the turned one.
  const glm::mat3 m(model);
  for (int axis = 0; axis < 3; ++axis)
    box.extents[axis] = std::fabs(m[0][axis]) * half.x + std::fabs(m[1][axis]) * half.y + std::fabs(m[2][axis]) * half.z;
  return box;
}

Frustum Frustum::FromViewProjection(const glm::mat4& vp) {
  // Rows of the matrix (glm stores columns): each plane is row 3 plus or minus row 0, 1 or 2.
  auto row = [&vp](int r) { return glm::vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  Frustum f;
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& p : f.planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0) p /= length;
  }
  return f;
}

bool Frustum::Intersects(const WorldBox& box) const { return IntersectsSwept(box, glm::vec3(0), 0); }

bool Frustum::IntersectsSwept(const WorldBox& box, glm::vec3 direction, float length) const {
  for (const glm::vec4& p : planes_) {
    const float distance = glm::dot(glm::vec3(p), box.center) + p.w;
    const float reach = std::fabs(p.x) * box.extents.x + std::fabs(p.y) * box.extents.y + std::fabs(p.z) * box.extents.z;
    // The sweep's far end counts where it lies further inside the plane than its start.
    const float sweep = std::max(glm::dot(glm::vec3(p), direction) * length, 0.0f);
    if (distance + reach + sweep < 0) return false;
  }
  return true;
}

}  // namespace device
