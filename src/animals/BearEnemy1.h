// The bear that runs straight at the player: it wanders between the tagged points until the player
// has fired and is within 50, then runs at him and bites (0.8 health a frame) within 5. Killed by
// the name check with the full death reaction. Hooks: Start, Update.
#pragma once

#include "animals/TagWanderer.h"

class BearEnemy1 : public animals::TagWanderer {
 public:
  void Start() override;
  void Update() override;
};
