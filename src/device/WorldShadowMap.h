// The sun's shadow map: the depth of every solid surface seen from the sun over the box that
// engine::FitSunShadow lays round the view, drawn once a frame before the cameras. Surfaces read
// it to know whether the sun reaches them.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "device/GlObjects.h"
#include "device/WorldGather.h"
#include "device/WorldMeshCache.h"
#include "platform/render/SunShadow.h"

namespace device {

struct WorldStats;

class WorldShadowMap {
 public:
  WorldShadowMap() = default;
  ~WorldShadowMap();
  WorldShadowMap(const WorldShadowMap&) = delete;
  WorldShadowMap& operator=(const WorldShadowMap&) = delete;

  bool Build();
  // Draws the casters of `batches` on the layers in `layers` that stand inside `box`; false (and
  // no map) when the depth target cannot be made.
  bool Draw(const engine::SunShadowBox& box, std::map<BatchKey, DrawBatch>& batches, std::uint32_t layers,
            glm::vec3 eye, WorldMeshCache& meshes, GLuint instanceBuffer, WorldStats& stats);

  GLuint texture() const { return depth_; }
  // World position to the map's texture coordinates (x, y) and depth (z), each from 0 to 1.
  const glm::mat4& worldToMap() const { return worldToMap_; }

 private:
  bool Resize(int size);
  GlProgram depthOnly_;
  GLint viewProj_ = -1;
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  glm::mat4 worldToMap_{1.0f};
  std::vector<float> casters_;
};

// The box's world-to-clip matrix (x, y and depth from -1 to 1).
glm::mat4 SunShadowClip(const engine::SunShadowBox& box);

}  // namespace device
