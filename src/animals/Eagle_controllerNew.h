// The eagle flying its four-waypoint course; struck, it falls and lands ("hitTheGround"), counted at once.
// Hooks: those of CourseBird.
#pragma once

#include "animals/CourseBird.h"

class Eagle_controllerNew : public animals::CourseBird {
 public:
  Eagle_controllerNew();
};
