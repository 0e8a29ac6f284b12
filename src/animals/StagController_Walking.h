// A stag walking its patrol for ever; killed through its own head and body receivers.
// Hooks: those of PatrolWalker.
#pragma once

#include "animals/PatrolWalker.h"

class StagController_Walking : public animals::PatrolWalker {
 public:
  float runnumber = 1;  // kept as the scene knows it; nothing reads it
  StagController_Walking();
};
