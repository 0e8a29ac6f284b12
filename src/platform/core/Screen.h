// The screen the game is shown on, in pixels.
#pragma once

#include "platform/core/Device.h"

namespace engine {

class Screen {
 public:
  static ScreenSize size();
  static int width() { return size().width; }
  static int height() { return size().height; }
};

}  // namespace engine
