// The 3D pass: every enabled camera by depth, each with its clear, sky, terrain, meshes (instanced
// by mesh and material so a level stays at a few hundred draw calls), particles, blob shadows and
// its image effects (the night-vision scope).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Engine.h"

namespace device {

class TextureCache;

struct WorldStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;
  int particles = 0;
};

class WorldRenderer {
 public:
  explicit WorldRenderer(TextureCache& textures);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool ok() const;
  // Draws the world into the default framebuffer of pixelWidth x pixelHeight; false when the
  // scene has no enabled camera (the caller then clears to its backdrop).
  bool Render(engine::Engine& engine, int pixelWidth, int pixelHeight);
  const WorldStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  WorldStats stats_;
};

}  // namespace device
