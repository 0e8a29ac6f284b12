// A half-line from an origin along a direction, for ray casts and the cameras' screen rays.
#pragma once

#include "platform/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction.normalized() * distance; }
};

}  // namespace engine
