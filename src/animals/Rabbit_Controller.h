// The running rabbit: it runs between the tagged points for ever, never minding the player or
// the shots, until it is struck. Hooks: Start, Update.
#pragma once

#include "animals/TagWanderer.h"

class Rabbit_Controller : public animals::TagWanderer {
 public:
  void Start() override;
  void Update() override;
};
