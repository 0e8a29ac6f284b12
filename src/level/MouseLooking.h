// A free look from a drag on the right half of the screen, without recoil, motor or camera bob:
// the first-person turn for objects that are not the player's rifle rig.
// Hooks: Start, Update.
#pragma once

#include "level/TouchScreenVal.h"
#include "level/ViewTurn.h"

class MouseLooking : public ViewTurn {
 public:
  TouchScreenVal touch;

  void Start() override;
  void Update() override;
};
