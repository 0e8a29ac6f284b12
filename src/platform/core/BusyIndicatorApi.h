// The platform's activity spinner: the game selects a style and starts it before a scene load;
// the engine takes it down once the next scene's first frame has been drawn.
#pragma once

#include "platform/core/FrameLoop.h"

namespace engine {

class Handheld {
 public:
  static void SetActivityIndicatorStyle(BusyStyle style) { FrameLoop::current().busy().SetStyle(style); }
  static void StartActivityIndicator() { FrameLoop::current().busy().Start(); }
};

}  // namespace engine
