// A rabbit running its patrol for ever, grazing and sitting up at its pauses.
// Hooks: those of PatrolWalker.
#pragma once

#include "animals/PatrolWalker.h"

class Rabbit_ControllerNew : public animals::PatrolWalker {
 public:

  Rabbit_ControllerNew();
};
