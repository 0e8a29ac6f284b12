/*
 * Takes parsed options through one whole run and turns the outcome into an exit status. The
 * options are checked before a device or store is opened; then the device, the baked assets and
 * the store are set up in that order, and the engine takes over device and store. Once the first
 * scene is loaded, one mode runs: autoplay, script, screenshot, window or headless frames, tested
 * in that order, so an earlier one wins where two are given.
 */
#include "app/Launch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ads/ConfigEndpoint.h"
#include "app/AutomationRunner.h"
#include "app/Autopilot.h"
#include "app/AutoplayList.h"
#include "app/FreshStore.h"
#include "app/GameLoop.h"
#include "app/Reports.h"
#include "app/ScriptParser.h"
#include "app/StdinReader.h"
#include "content/BakedAssets.h"
#include "device/WindowDevice.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string DescribeScene(const std::string& scene) {
  return scene == "Newmenu" ? std::string("the main menu") : "the scene '" + scene + "'";
}

// The store for this run: DIR/prefs.db, emptied first when asked.
std::unique_ptr<engine::PrefsDatabase> OpenStore(const LaunchOptions& o) {
  const fs::path dir = o.dataDir ? fs::path(*o.dataDir) : engine::DefaultDataDir();
  const fs::path file = dir / "prefs.db";
  // The move has to come before Open, which would otherwise find the old file. A filesystem_error
  // from it passes through to Launch, which ends the run.
  if (o.fresh) MoveStoreAside(file);
  return engine::PrefsDatabase::Open(file);
}

// A script from a file, or "-" for standard input (run line by line as it arrives).
int RunScript(engine::Engine& engine, const std::string& path, std::ostream& out) {
  if (path == "-") {
    AutomationRunner runner(engine, out, "stdin");
    StdinReader input;
    return runner.Run([&input](std::string& line) { return input.Next(line); }, false);
  }
  std::error_code ec;
  // Opening a folder as an ifstream can succeed on Linux and fail only on reading, so a folder is
  // caught first. The error code keeps the test from throwing on a path that cannot be looked up.
  if (fs::is_directory(path, ec)) {
    LOG_ERROR("SCRIPT: '{}' is a folder, not a script", engine::Escaped(path));
    return kExitScriptError;
  }
  std::ifstream file(path);
  if (!file) {
    LOG_ERROR("SCRIPT: cannot read the script '{}'", engine::Escaped(path));
    return kExitScriptError;
  }
  AutomationRunner runner(engine, out, fs::path(path).filename().string());
  return runner.Run(file, true);
}

// Asks the device for a picture of the next frame and runs that frame.
int TakeScreenshot(engine::Engine& engine, const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);  // so that a stale picture is never taken for this run's
  if (!engine.device().RequestScreenshot(path)) {
    LOG_ERROR("SCREENSHOT: this device takes no pictures");
    return kExitFailed;
  }
  engine.Frame();
  // The file's presence is the test of success, which relies on the removal above.
  if (!fs::exists(path)) {
    LOG_ERROR("SCREENSHOT: '{}' was not written", engine::Escaped(path));
    return kExitFailed;
  }
  LOG_INFO("SCREENSHOT: wrote '{}' at frame {}", engine::Escaped(path), engine.frameCount());
  return kExitOk;
}

// Judges the options alone, without opening anything: the first rule broken is logged and gives
// kExitScriptError, so one run names one mistake. The scene name is left to Launch, which looks it
// up in the build list after installing the game.
int Validate(const LaunchOptions& o) {
  if (o.dataDir && o.dataDir->empty()) {
    LOG_ERROR("--data-dir: give a folder (an empty one is not the current folder)");
    return kExitScriptError;
  }
  if (o.frames && *o.frames < 0) {
    LOG_ERROR("--frames must not be negative");
    return kExitScriptError;
  }
  // Presence is tested, not the value, so --frames 0 beside a script is refused too.
  if (o.frames && o.script) {
    LOG_ERROR("--frames does not combine with --script: use `frames N` lines in the script");
    return kExitScriptError;
  }
  if (o.autoplay && o.script) {
    LOG_ERROR("--autoplay does not combine with --script: the bot writes its own input");
    return kExitScriptError;
  }
  if (o.autoplay && (o.frames || o.screenshot)) {
    LOG_ERROR("--autoplay runs until its levels are played: leave out --frames and --screenshot");
    return kExitScriptError;
  }
  if (o.autoplayPictures && !o.autoplay) {
    LOG_ERROR("--autoplay-pictures pictures the bot's hunts: give --autoplay LIST too");
    return kExitScriptError;
  }
  if (o.autoplayPictures && o.headless) {
    LOG_ERROR("--autoplay-pictures needs the window: leave out --headless");
    return kExitScriptError;
  }
  if (o.monkey > 0 && !o.autoplay) {
    LOG_ERROR("--monkey plays between the bot's levels: give --autoplay LIST too");
    return kExitScriptError;
  }
  if (o.autoplay) {
    std::string why;
    // The parsed list is dropped here; only its validity counts. Launch parses the same text again
    // and dereferences the result without a test, so this check must stay ahead of it.
    if (!ParseAutoplayList(*o.autoplay, why)) {
      LOG_ERROR("--autoplay: {}", engine::Escaped(why));
      return kExitScriptError;
    }
  }
  if (o.screenshot && o.headless) {
    LOG_ERROR("--screenshot needs the window: leave out --headless");
    return kExitScriptError;
  }
  // The negated comparison also refuses NaN, for which >= is false; a plain "< 0" would let it
  // through.
  if (!(o.headlessSeconds >= 0) || o.headlessSeconds > 86400) {
    LOG_ERROR("--headless-seconds must be from 0 to 86400");
    return kExitScriptError;
  }
  return kExitOk;
}

}  // namespace

int Launch(const LaunchOptions& o, std::ostream& out) {
  engine::Log::Init();
  if (int bad = Validate(o); bad != kExitOk) return bad;
  if (o.configUrl) ads::SetConfigUrl(*o.configUrl);

  std::unique_ptr<engine::Device> device;
  bool fallback = false;
  if (!o.headless) {
    device = device::CreateWindowDevice({o.size.width, o.size.height, o.fullscreen});
    if (!device) {
      // A missing display ends a screenshot run. Other runs go on with a null device and remember
      // it in fallback, which later decides the warnings and the pacing.
      if (o.screenshot) {
        LOG_ERROR("No display found: a screenshot needs one (try xvfb-run)");
        return kExitFailed;
      }
      fallback = true;
    }
  }
  if (!device) device = std::make_unique<engine::NullDevice>(o.size);
  // Asked of the device rather than the option, so the answer fits the device in use after a
  // fallback.
  const bool headless = device->headless();
  // Headless nothing is drawn: no picture is decoded unless something asks for its pixels.
  if (o.assetDir) content::BakedAssets::Get().Use(*o.assetDir, !headless);

  std::unique_ptr<engine::PrefsDatabase> store;
  try {
    store = OpenStore(o);
  } catch (const fs::filesystem_error& e) {
    LOG_ERROR("PREFS: cannot move the old store aside for a fresh start: {}", engine::Escaped(e.what()));
    return kExitFailed;
  }

  // A script is a test: a store it cannot keep fails it, where the game itself plays on in memory.
  if ((o.script || o.autoplay) && o.dataDir && store->inMemory()) {
    LOG_ERROR("--data-dir: no store can be kept in '{}'", engine::Escaped(*o.dataDir));
    return kExitScriptError;
  }

  // Ownership of device and store passes to the engine here, so whatever asks them directly, such
  // as the inMemory check above, has to come first.
  engine::Engine engine(std::move(device), std::move(store), {headless, o.seed});
  scenes::InstallGame(engine);
  if (engine.SceneIndex(o.scene) < 0) {
    std::string known;
    for (const auto& s : engine.buildList()) known += (known.empty() ? "" : ", ") + s.name;
    LOG_ERROR("--scene: '{}' is not in the build list ({})", engine::Escaped(o.scene), known);
    return kExitScriptError;
  }
  engine.LoadSceneNow(o.scene);

  if (o.autoplay) {
    if (fallback) LOG_WARN("No display found: the bot plays headless.");
    std::string why;
    const auto levels = ParseAutoplayList(*o.autoplay, why);
    Autopilot bot(engine, out, o.seed, o.monkey);
    if (o.autoplayPictures) {
      // Validate refuses pictures together with --headless, so a missing display is what leads
      // here, and the bot still plays its levels.
      if (fallback) LOG_WARN("No display found: the bot's hunts are not pictured.");
      else {
        std::error_code ec;
        std::filesystem::create_directories(*o.autoplayPictures, ec);
        if (ec) {
          LOG_ERROR("--autoplay-pictures: cannot make the folder '{}': {}", engine::Escaped(*o.autoplayPictures),
                    ec.message());
          return kExitScriptError;
        }
        bot.PictureOutcomes(*o.autoplayPictures);
      }
    }
    const int status = bot.Play(*levels);
    // An interrupt outranks the bot's own result, so a run cut short does not pass for a finished
    // one.
    return InterruptRequested() ? InterruptExitStatus() : status;
  }
  if (o.script) {
    if (fallback) LOG_WARN("No display found: running the script headless.");
    int status = RunScript(engine, *o.script, out);
    // The closing picture is taken after failed expects too: it shows what went wrong.
    const bool ranToTheEnd = status == kExitOk || status == kExitFailed;
    // A picture that works leaves the script's status alone, so a failed expect still gives
    // kExitFailed; a picture that fails replaces it. After a quit no further frame is run for one.
    if (o.screenshot && ranToTheEnd && !engine.quitRequested())
      if (int shot = TakeScreenshot(engine, *o.screenshot); shot != kExitOk) status = shot;
    return status;
  }
  if (o.screenshot) {
    // The picture is of the last of the frames asked for.
    const long long before = std::max(0, o.frames.value_or(1) - 1);
    // RunWindow falls short only on a quit or an interrupt, so once the interrupt is ruled out the
    // quit is the cause.
    if (RunWindow(engine, before) < before) {
      if (InterruptRequested()) return InterruptExitStatus();
      LOG_ERROR("SCREENSHOT: the game quit after {} frames, before the picture", engine.frameCount());
      return kExitFailed;
    }
    return TakeScreenshot(engine, *o.screenshot);
  }
  if (!headless) {
    RunWindow(engine, o.frames ? *o.frames : -1);
    return InterruptRequested() ? InterruptExitStatus() : kExitOk;
  }

  // Headless without a script: run a while, then show what was drawn.
  const long long frames = o.frames ? *o.frames : script::FramesForSeconds(o.headlessSeconds);
  if (fallback) {
    out << "No display found: running " << DescribeScene(o.scene) << " headless for "
        << fmt::format("{}", o.headlessSeconds) << " seconds." << std::endl;
  }
  long long ran = RunHeadless(engine, frames, fallback ? Pacing::RealTime : Pacing::AsFastAsPossible);
  if (fallback)
    out << "What " << DescribeScene(engine.activeSceneName()) << " drew on its last frame (" << ran
        << " frames, pixels from the top left):" << std::endl;
  // An interrupted run still prints its texts, because RunHeadless returns at a frame boundary;
  // the status below then tells of the signal.
  WriteTexts(engine, out);
  out.flush();
  return InterruptRequested() ? InterruptExitStatus() : kExitOk;
}

}  // namespace app
