#include "level/NightVision.h"

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace engine;

void NightVision::Start() {
  if (shader != kShaderName) {
    LOG_WARN("RENDER: night vision on '{}' has no shader named '{}'; the goggles draw the view unchanged",
             gameObject().name(), shader);
    setEnabled(false);
    return;
  }
  mat = std::make_shared<Material>();
  mat->name = shader;
  const float g = luminence.g;
  mat->SetColor("lum", {g, g, g, g});
  mat->SetFloat("noiseFactor", noiseFactor);
  // The renderer draws this effect from the material's inputs.
  shaderName = mat->name;
  colors = mat->colors;
  floats = mat->floats;
}

void NightVision::LateUpdate() {
  if (!mat) return;
  // The grain moves with the clock, stepped by the length of the last frame.
  const float t = std::sin(Time::time() * Time::deltaTime());
  mat->SetFloat("time", t);
  SetFloat("time", t);
}
