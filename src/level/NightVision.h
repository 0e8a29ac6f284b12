// The night-vision goggles: a full-screen image effect on a camera that draws its picture green,
// lifted and grainy. The renderer knows the look by the shader's name and reads "lum",
// "noiseFactor" and "time" from it.
// Hooks: Start (builds the material), LateUpdate (the grain's clock for this frame's picture).
#pragma once

#include <string>

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"

class NightVision : public engine::ImageEffect {
 public:
  static constexpr const char* kShaderName = "Image Effects/Night Vision";

  std::string shader = kShaderName;  // the shader the effect is drawn with
  engine::Color luminence{1, 1, 1, 1};  // set in the scene; its green channel weighs the light
  float noiseFactor = 0.005f;
  engine::MaterialPtr mat;  // built from the shader on the first frame

  NightVision() { shaderName = kShaderName; }

  void Start() override;
  void LateUpdate() override;
};
