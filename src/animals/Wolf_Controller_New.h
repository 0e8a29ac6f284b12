// A wolf walking its patrol for ever, howling at two of its pauses.
// Hooks: those of PatrolWalker.
#pragma once

#include "animals/PatrolWalker.h"

class Wolf_Controller_New : public animals::PatrolWalker {
 public:

  Wolf_Controller_New();
};
