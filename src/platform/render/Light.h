// A light: the directional sun of a level, or a point light (a muzzle flash).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  // point lights
  bool shadows = false;  // a directional light: every solid surface near the view shades the land behind it
  // Directional lights shine along the object's forward vector.
};

}  // namespace engine
