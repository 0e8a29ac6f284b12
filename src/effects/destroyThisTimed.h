// Removes its object `destroyTime` seconds (scaled) after its first frame.
// Hooks: Start.
#pragma once

#include "platform/core/Component.h"

class destroyThisTimed : public engine::Component {
 public:
  float destroyTime = 5;

  void Start() override;
};
