// The look of the running scene: sky material, fog, ambient colour. One per engine; a scene
// builder sets it, scene effects fade it.
#pragma once

#include "platform/core/FrameLoop.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStartDistance = 0, fogEndDistance = 300;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  MaterialPtr skybox;  // ShaderKind::Skybox; its "_Tint" colours the sky
  // A sun whose Light has `shadows` on casts them this far from the view (farther through a zoomed
  // view), from a square depth map of this many texels a side.
  float shadowDistance = 60;
  int shadowResolution = 1024;

  // The running engine's settings; reset to the defaults on every scene load.
  static RenderSettings& current();
};

// Holds the running scene's look for the renderer.
class SceneLook final : public EngineSystem {
 public:
  static SceneLook& current() { return Running<SceneLook>(); }
  RenderSettings settings;
  void SceneCleared(FrameLoop&) override { settings = RenderSettings{}; }
};

}  // namespace engine
