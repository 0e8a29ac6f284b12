// The player's aim and fire input in a level.
#pragma once

#include "platform/Component.h"

class FPSInputController : public engine::Component {
 public:
  static bool firestatus;   // a shot has been fired since the level started
  static int firecount;     // shots that struck something without a hit receiver
  static float movingTime;  // touch-moved events over the whole run, never cleared

  static void ResetStatics();
  static void RegisterStatics();
};
