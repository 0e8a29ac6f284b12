// hunter: the game in a window, or headless for automation (see `hunter --help`).
#include <CLI/CLI.hpp>

#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameLoop.h"
#include "app/Launch.h"
#include "app/LaunchOptions.h"

// Reads the command line into options, then hands over to app::Launch, whose result is the exit
// code. Values that may be absent are parsed into plain locals and copied into options only when
// given, so Launch can tell a missing option from one set to an empty or zero value.
int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures pass through buffers of megabytes (decoding, uploading): kept out of the heap, freeing
  // one gives its memory back instead of leaving it resident in a thread's arena.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::LaunchOptions options;
  // Kept as text because the help shows it as the default; it goes through the same parsing as a
  // size the user types.
  std::string size = "1024x768";
  std::string script, autoplay, dataDir, configUrl, screenshot, pictures;
  int frames = 0;

  CLI::App cli{"Hunter: a first-person hunting game. Opens the window at the main menu; --headless runs without one."};
  cli.add_flag("--headless", options.headless, "Run without a window: no sound, fixed 1/60 s frames");
  // The returned handles are kept for the options whose presence matters after parsing.
  auto* scriptOpt = cli.add_option("--script", script, "Run an automation script (- reads standard input)");
  auto* autoplayOpt = cli.add_option("--autoplay", autoplay,
                                     "Let the player bot play levels: stag:1-8, career:1-25, all (joined by commas)");
  cli.add_option("--monkey", options.monkey, "With --autoplay: this many random taps, drags, pauses and back presses before each level")
      ->check(CLI::Range(0, 1000000));
  auto* picturesOpt = cli.add_option("--autoplay-pictures", pictures,
                                     "With --autoplay in the window: a PNG of each hunt's outcome screen in this folder");
  cli.add_option("--size", size, "Screen size WxH")->capture_default_str();
  cli.add_option("--seed", options.seed, "Seed of the game's random generator")->capture_default_str();
  auto* dataDirOpt = cli.add_option("--data-dir", dataDir, "Where the progress store lives (DIR/prefs.db)");
  cli.add_option("--scene", options.scene, "The first scene")->capture_default_str();
  cli.add_flag("--fresh", options.fresh, "Start from an empty store (the old file is moved aside, never deleted)");
  auto* configOpt = cli.add_option("--config-url", configUrl, "Address of the remote ad configuration");
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  auto* shotOpt = cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame (window only)");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames, then stop");
  cli.add_option("--headless-seconds", options.headlessSeconds,
                 "How long a headless run without a script lasts (also when no display is found)")
      ->capture_default_str();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help through the same exception, with code 0. cli.exit prints the help or
    // the error, and its various failure codes are folded into one of the program's own.
    int code = cli.exit(e);
    return code == 0 ? app::kExitOk : app::kExitScriptError;
  }

  // Runs even when --size is absent, since the default text needs converting too.
  auto parsedSize = app::ParseScreenSize(size);
  if (!parsedSize) {
    std::cerr << "--size: '" << size << "' is not WxH (for example 1024x768)\n";
    return app::kExitScriptError;
  }
  options.size = *parsedSize;
  // A handle tests true only when its option was given, so `--frames 0` differs from no --frames
  // at all.
  if (*scriptOpt) options.script = script;
  if (*autoplayOpt) options.autoplay = autoplay;
  if (*picturesOpt) options.autoplayPictures = pictures;
  if (*dataDirOpt) options.dataDir = dataDir;
  // An empty address is as if none were given.
  if (*configOpt && !configUrl.empty()) options.configUrl = configUrl;
  if (*shotOpt) options.screenshot = screenshot;
  if (*framesOpt) options.frames = frames;

  // The build bakes the art and sounds next to the program.
  std::error_code ec;
  // Resolved from the running program, not the working directory, so the game can be started from
  // anywhere: /opt/game/hunter looks in /opt/game/assets. With the error code passed in, a failed
  // lookup does not throw, and assetDir keeps its default.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) options.assetDir = (program.parent_path() / "assets").string();

  // Must come before Launch, which does not return until the run is over.
  app::InstallInterruptHandlers();
  return app::Launch(options, std::cout);
}
