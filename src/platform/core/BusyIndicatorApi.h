// The platform's activity spinner: the game selects a style and starts it before a scene load;
// the engine takes it down once the next scene's first frame has been drawn.
#pragma once

#include "platform/core/BusyIndicator.h"

namespace engine {

class Handheld {
 public:
  static void SetActivityIndicatorStyle(BusyStyle style);
  static void StartActivityIndicator();
};

}  // namespace engine
