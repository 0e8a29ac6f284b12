// The player's health in a level, worn down by charging predators.
#pragma once

#include "platform/core/Component.h"

class PlayerHealth : public engine::Component {
 public:
  static float playerhealth;  // 100 when full

  static void ResetStatics();
  static void RegisterStatics();
};
