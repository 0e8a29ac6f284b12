// Spins a model on display about the world's up axis, and asks for the banner when it appears.
// Hooks: Awake, Update.
#pragma once

#include "platform/core/Component.h"

class Weapon_Rotation : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;

  void Awake() override;
  void Update() override;
};
