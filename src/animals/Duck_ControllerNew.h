// The duck flying its four-waypoint course; struck, it falls and lands ("FallingToHitTheFloor"), counted at once.
// Hooks: those of CourseBird.
#pragma once

#include "animals/CourseBird.h"

class Duck_ControllerNew : public animals::CourseBird {
 public:
  Duck_ControllerNew();
};
