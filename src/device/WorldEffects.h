// Full-screen image effects of the cameras: their picture is drawn offscreen, then through the
// effect onto the screen. The device knows effects by shader name ("Image Effects/Night Vision");
// an unknown one is drawn unchanged, with one warning per name.
#pragma once

#include <set>
#include <string>

#include "device/GlObjects.h"
#include "platform/render/ImageEffect.h"

namespace device {

inline constexpr const char* kNightVisionShader = "Image Effects/Night Vision";

class WorldEffects {
 public:
  WorldEffects() = default;
  ~WorldEffects();
  WorldEffects(const WorldEffects&) = delete;
  WorldEffects& operator=(const WorldEffects&) = delete;

  bool Build();
  // Binds the offscreen picture (width x height, with depth); copies the screen into it first
  // when the camera will not cover all of it.
  bool Begin(int width, int height, bool copyScreen);
  // Draws the offscreen picture onto the screen through `effect`, inside the camera's viewport
  // (x, y, width, height in pixels from the bottom left); `clock` animates the grain when the
  // effect sets no "time" of its own. The screen's depth is cleared for later cameras.
  void Apply(const engine::ImageEffect& effect, float clock, const int viewport[4]);

 private:
  bool Resize(int width, int height);
  GlProgram nightVision_, copy_;
  GlVertexArray emptyVao_;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
  std::set<std::string> warned_;
};

}  // namespace device
