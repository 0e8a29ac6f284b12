// The one seeded random generator of the game (headless runs take --seed).
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Random {
 public:
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
};

}  // namespace engine
