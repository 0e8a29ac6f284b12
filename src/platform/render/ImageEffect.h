// A full-screen effect on a camera, drawn by the device after that camera's pass. The device
// knows effects by shader name ("Image Effects/Night Vision") and reads their named inputs.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class ImageEffect : public Component {
 public:
  std::string shaderName;
  std::map<std::string, float, std::less<>> floats;  // e.g. "lum", "noiseFactor", "time"
  std::map<std::string, Color, std::less<>> colors;

  float GetFloat(std::string_view name, float fallback = 0) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
  }
  void SetFloat(std::string_view name, float v) { floats[std::string(name)] = v; }
};

}  // namespace engine
