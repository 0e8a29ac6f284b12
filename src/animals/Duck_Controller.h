// The duck wandering between the tagged points; struck, it falls and lands ("FallingToHitTheFloor"),
// counted when it lands. Hooks: those of WanderBird.
#pragma once

#include "animals/WanderBird.h"

class Duck_Controller : public animals::WanderBird {
 public:
  Duck_Controller();
};
