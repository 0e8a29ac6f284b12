// How the game window opens.
#pragma once

namespace device {

struct WindowOptions {
  int width = 1024, height = 768;
  bool fullscreen = false;
  bool vsync = true;
};

}  // namespace device
