// The 3D pass: every enabled camera by depth, each with its clear, sky, terrain, meshes (instanced
// by mesh and material so a level stays at a few hundred draw calls) lit by the sun through its
// shadow map, blob shadows beyond the map's reach, particles and its image effects (the night-vision goggles). Parts outside every camera's view are skipped, and
// their models' animations told so.
#pragma once

#include <memory>

#include "platform/Engine.h"

namespace device {

class TextureCache;

struct WorldStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  // drawn, summed over the cameras
  long triangles = 0; // drawn this frame: the instanced batches and the shadow map (sky, particles and effects not counted), summed over the cameras
  int culled = 0;     // instances outside a camera's view, summed over the cameras
  int particles = 0;
  int shadows = 0;       // blob shadows
  int shadowCasters = 0; // instances in the sun's shadow map
  long shadowTriangles = 0; // of `triangles`, those drawn into the sun's shadow map
  int shadowKept = 0;    // of those, the still ones kept from an earlier frame instead of drawn again
  int effects = 0;    // full-screen effect passes
};

class WorldRenderer {
 public:
  explicit WorldRenderer(TextureCache& textures);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool ok() const;
  // Draws the world into the default framebuffer of pixelWidth x pixelHeight; false when the
  // scene has no enabled camera (the caller then clears to its backdrop). Where no camera draws
  // the picture is black.
  // The cameras drawn under the screen elements, or (overScreens) those drawn over them; false
  // when there were none.
  bool Render(engine::Engine& engine, int pixelWidth, int pixelHeight, bool overScreens = false);
  const WorldStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  WorldStats stats_;
};

}  // namespace device
