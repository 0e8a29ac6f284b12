// What the `hunter` command line asks for, parsed by main.cpp and carried out by Launch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Device.h"

namespace app {

struct LaunchOptions {
  bool headless = false;
  std::optional<std::string> script;  // "-" reads standard input
  std::optional<std::string> autoplay;  // the levels the player bot plays ("stag:1-8", "all")
  int monkey = 0;                       // random events before each of the bot's levels
  std::optional<std::string> autoplayPictures;  // a folder for the bot's outcome-screen pictures
  engine::ScreenSize size{1024, 768};
  std::uint32_t seed = 1;
  std::optional<std::string> dataDir;  // the store is DIR/prefs.db
  std::string scene = "Newmenu";
  bool fresh = false;
  std::optional<std::string> configUrl;
  bool fullscreen = false;
  std::optional<std::string> screenshot;
  std::optional<int> frames;
  double headlessSeconds = 5.0;
  // The baked art and sounds (the build's assets folder); nothing paints them at start instead.
  std::optional<std::string> assetDir;
};

// "1024x768" -> {1024, 768}; nothing for anything else (sides from 1 to 16384).
std::optional<engine::ScreenSize> ParseScreenSize(std::string_view text);

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;       // an expect failed, or the run could not do its job
inline constexpr int kExitScriptError = 2;  // a bad script line or a bad command line
// Interrupted: 128 + the signal, 130 for Ctrl+C and 143 for SIGTERM (see InterruptExitStatus).

}  // namespace app
