// The lit 3D stage behind the menu screens that show models (the animals, the rifles): a sky,
// ambient light and a sun, no fog.
#pragma once

#include "platform/core/Math.h"

namespace scenes {

struct StageLook {
  engine::Color skyTop, skyHorizon, ground;
  engine::Color ambient;
  engine::Vector3 sunEuler;
  float sunIntensity = 0.9f;
};

void BuildMenuStage(const StageLook& look);

}  // namespace scenes
