// Runs an automation script against a running engine: input events, frame counts and queries,
// with every result as one JSON line on the output stream (the log stays on standard error).
//
// Frames advance only through `frames`, `wait`, `sleep`, `load` and `screenshot`, and through the
// input rule below. `wait S` runs ceil(S * 60) frames as fast as they go; `sleep S` lets S seconds of
// wall-clock time pass with frames at 60 per second (a local server's reply arrives meanwhile).
// `load NAME` of a scene that is not in the build list is a script error. Input commands only queue:
//  - `tap X Y` puts a finger down at (X, Y) on the next frame that runs and lifts it on the frame
//    after. It uses the lowest finger that is not held down by a `touch` (finger 0, as a rule).
//  - `touch ID PHASE X Y` sets that finger for the next frame; `key NAME` presses the key on the
//    next frame (the window's key is released on the frame after).
//  - A finger or key takes one event per frame, in order: when a new event finds an earlier one
//    of the same finger or key still waiting, the frames needed to deliver the earlier one run
//    first. At the end of the script the frames that deliver what is still queued run too.
//    So no input is merged, reordered or lost.
// `load NAME` asks the director for the scene and runs one frame (the load happens at its end).
// `expect rect NAME X Y W H` holds when the last repaint drew NAME at that pixel rectangle, compared
// to the two decimals that `texts` prints (so a layout is checked without reading JSON).
// `screenshot FILE` asks the device for a picture of the next frame and runs that frame; the
// headless device cannot take one, so there it is a script error.
// The run ends at the script's end, at the first script error (exit 2, naming the line), when the
// game quits (the exit dialogue's no button) or when the process is interrupted.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/InputSchedule.h"
#include "app/ScriptCommand.h"
#include "platform/Engine.h"

namespace app {

class ScriptInput;

class AutomationRunner {
 public:
  // `scriptName` names the script in error lines ("menu.hunt:12: ..."). The engine's device must
  // take scripted input (the null device or the window).
  AutomationRunner(engine::Engine& engine, std::ostream& out, std::string scriptName = "script");
  ~AutomationRunner();
  AutomationRunner(const AutomationRunner&) = delete;
  AutomationRunner& operator=(const AutomationRunner&) = delete;

  // A whole script. With `parseFirst` every line is parsed before the first one runs, so a typo
  // near the end fails before anything ran; without it (standard input) lines run as they come.
  // Returns the exit status.
  int Run(std::istream& script, bool parseFirst);
  // The same, with lines from `next` (false at the end of input).
  int Run(const std::function<bool(std::string&)>& next, bool parseFirst);

  // One line of text; false once the run is over.
  bool RunLine(std::string_view text, int lineNumber);
  // Delivers the input still queued; call at the end of the script.
  void Finish();

  bool over() const { return over_; }
  int expectsRun() const { return expects_; }
  int expectsFailed() const { return failed_; }
  bool scriptError() const { return scriptError_; }
  bool quit() const { return quit_; }
  // 2 after a script error, else 1 when an expect failed, else 0 (128 + the signal when interrupted).
  int exitStatus() const;

 private:
  struct Finger {
    bool down = false;
    engine::Vector2 position;
  };

  bool Execute(const script::Line& line);
  void ReportScriptError(int lineNumber, std::string_view message);
  // One frame with the input queued for it; false when the run is over.
  bool RunFrame();
  bool RunFrames(int count);
  // Frames at 60 per second of wall-clock time until `seconds` have passed.
  bool RunFramesFor(double seconds);
  // Runs frames until `event`'s finger or key has nothing waiting, then queues it at `slot`.
  bool Queue(std::size_t slot, const InputEvent& event);

  bool Tap(const script::Tap& c);
  bool Touch(const script::TouchEvent& c);
  bool Key(const script::Key& c);
  Finger& finger(int id);

  engine::Engine& engine_;
  std::ostream& out_;
  std::string scriptName_;
  std::unique_ptr<ScriptInput> input_;
  InputSchedule schedule_;
  std::vector<Finger> fingers_;  // as they will be once everything queued has run
  int expects_ = 0;
  int failed_ = 0;
  bool over_ = false;
  bool scriptError_ = false;
  bool quit_ = false;
  bool interrupted_ = false;
};

}  // namespace app
