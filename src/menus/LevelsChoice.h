// Part of the level selection scene: shows the level screen of the quarry stored under
// "SelectedAnimal", hides the other five, then clears all 48 per-animal selection keys.
// Hooks: Start.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LevelsChoice : public engine::Component {
 public:
  // Supplied by the scene: the level screen of each quarry.
  engine::Ref<engine::GameObject> staglevel, rabbitlevel, wolflevel, boarlevel, eaglelevel, ducklevel;

  void Start() override;
};
