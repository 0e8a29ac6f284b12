// The eagle wandering between the tagged points; struck, it falls and lands ("hitTheGround"),
// counted when it lands. Hooks: those of WanderBird.
#pragma once

#include "animals/WanderBird.h"

class Eagle_Controller : public animals::WanderBird {
 public:
  Eagle_Controller();
};
