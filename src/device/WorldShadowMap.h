// The sun's shadow map: the depth of every solid surface seen from the sun over the box that
// engine::FitSunShadow lays round the view, made once a frame before the cameras. Surfaces read
// it to know whether the sun reaches them. While no animal stands in the box, the map of what
// stands still (trees, stands, rocks) is kept from frame to frame as long as the box and those
// casters stay as they were.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "device/GlObjects.h"
#include "device/WorldCulling.h"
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
  // Draws the casters of `batches` on the layers in `layers` that stand inside `box` and whose
  // shade, thrown along the sunlight, can reach into `shaded` (the view out to the shadow
  // distance); false (and no map) when the depth target cannot be made.
  bool Draw(const engine::SunShadowBox& box, const Frustum& shaded, std::map<BatchKey, DrawBatch>& batches,
            std::uint32_t layers, WorldMeshCache& meshes, GLuint instanceBuffer, WorldStats& stats);

  // The map to read this frame.
  GLuint texture() const { return target_.depth; }
  // World position to the map's texture coordinates (x, y) and depth (z), each from 0 to 1.
  const glm::mat4& worldToMap() const { return worldToMap_; }

 private:
  // A depth texture and the framebuffer that draws into it.
  struct Target {
    GLuint fbo = 0, depth = 0;
  };
  // Instances of one mesh, kInstanceFloats each (kPartsInstanceFloats for a model of parts) from
  // `first` in a list of records; `mirrored` when their scale turns the winding round.
  struct Run {
    const engine::Mesh* mesh;
    std::size_t first, count;
    bool parts, mirrored;
  };
  bool Resize(int size);
  bool MakeTarget(Target& target, int size);
  void Release(Target& target);
  void DrawRuns(const std::vector<Run>& runs, const std::vector<float>& records, WorldMeshCache& meshes,
                GLuint instanceBuffer, const glm::mat4& clip, WorldStats& stats);
  // Depth alone, for plain meshes and for models of parts.
  struct DepthProgram {
    GlProgram program;
    GLint viewProj = -1;
  };
  void Use(const DepthProgram& depth, const glm::mat4& clip);
  DepthProgram depthOnly_, depthParts_;
  Target target_;
  int size_ = 0;
  std::uint64_t stillKey_ = 0;  // what the map holds: the box and its still casters, hashed
  bool stillValid_ = false;     // it holds those alone, so it can be kept
  glm::mat4 worldToMap_{1.0f};
  std::vector<float> stillRecords_, movingRecords_;
  std::vector<Run> stillRuns_, movingRuns_;
};

// The box's world-to-clip matrix (x, y and depth from -1 to 1).
glm::mat4 SunShadowClip(const engine::SunShadowBox& box);

}  // namespace device
