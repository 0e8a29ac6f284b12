// What `hunter` does once its command line is read: opens the store and the device (the window,
// or headless), installs the game, loads the first scene and runs the chosen mode.
#pragma once

#include <iosfwd>

#include "app/LaunchOptions.h"

namespace app {

// Returns the exit status. `out` takes the JSON lines and the plain messages meant for the player.
int Launch(const LaunchOptions& options, std::ostream& out);

}  // namespace app
