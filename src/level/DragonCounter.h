// The kill counter of a level: kills, the level's target and the stag head and body shots.
#pragma once

#include "platform/Component.h"

class DragonCounter : public engine::Component {
 public:
  static int killedanimals;  // plain kills this hunt
  static int totalanimals;   // the kill target, written by the selection screens
  static int headshoots;     // stags killed by a head shot
  static int bodyshoots;     // stags killed by a body shot

  static void ResetStatics();
  static void RegisterStatics();
};
