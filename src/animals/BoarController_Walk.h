// A boar walking its patrol for ever; it takes its own transform as the animated one.
// Hooks: those of PatrolWalker.
#pragma once

#include "animals/PatrolWalker.h"

class BoarController_Walk : public animals::PatrolWalker {
 public:

  BoarController_Walk();
};
