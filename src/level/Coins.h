// The coin counter of a level.
#pragma once

#include "platform/Component.h"

class Coins : public engine::Component {
 public:
  static int earning;  // the balance as last read from "Earnings"

  static void ResetStatics();
  static void RegisterStatics();
};
