/*
 * Plays a script against the engine and writes its answers as JSON lines. Text is parsed into
 * commands, Execute carries them out, and input commands go into a schedule that RunFrame empties
 * one frame at a time ahead of engine_.Frame(). Frames advance only through RunFrame, so waits,
 * loads and screenshots share its handling of interrupts and of the game quitting. Once over_ is
 * set, no further frame or command runs, and exitStatus() reads the result from the flags. A
 * caller that feeds single lines through RunLine needs Finish() after the last one, or queued
 * input stays unplayed.
 */
#include "app/AutomationRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <thread>

#include "ads/AdsAutomation.h"
#include "app/GameLoop.h"
#include "app/JsonText.h"
#include "app/LaunchOptions.h"
#include "app/Reports.h"
#include "app/ScriptInput.h"
#include "app/ScriptParser.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"

namespace app {

namespace {

// Merges several lambdas into one callable, so that std::visit picks the handler by the command's
// type; a command type that no handler accepts does not compile.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The most recent log line holding `text`.
std::optional<std::string> LastLogLine(std::string_view text) {
  const auto& lines = engine::Log::lines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->find(text) != std::string::npos) return *it;
  return std::nullopt;
}

// A pixel figure rounded as `texts` prints it.
Json Pixels(float v) { return std::isfinite(v) ? Json(std::round(double(v) * 100.0) / 100.0 + 0.0) : Json(nullptr); }

std::string DescribeValue(const engine::StaticValue& v) { return JsonLine(JsonStatic(v)); }

}  // namespace

AutomationRunner::AutomationRunner(engine::Engine& engine, std::ostream& out, std::string scriptName)
    : engine_(engine), out_(out), scriptName_(std::move(scriptName)), input_(MakeScriptInput(engine)) {}

AutomationRunner::~AutomationRunner() = default;

// The order is the ranking: a script error hides an interrupt, and an interrupt hides failed
// expects. The game quitting has no status of its own, so the expects made before it decide.
int AutomationRunner::exitStatus() const {
  if (scriptError_) return kExitScriptError;
  if (interrupted_) return InterruptExitStatus();
  return failed_ > 0 ? kExitFailed : kExitOk;
}

int AutomationRunner::Run(std::istream& script, bool parseFirst) {
  return Run([&script](std::string& line) { return bool(std::getline(script, line)); }, parseFirst);
}

int AutomationRunner::Run(const std::function<bool(std::string&)>& next, bool parseFirst) {
  std::string text;
  int number = 0;
  if (parseFirst) {
    std::vector<script::Line> lines;
    while (next(text)) {
      ++number;
      try {
        if (auto line = script::ParseLine(text, number)) lines.push_back(std::move(*line));
      } catch (const script::ScriptError& e) {
        ReportScriptError(number, e.what());
        // Nothing has been executed yet, so there is no queued input to finish and no total to
        // log.
        return exitStatus();
      }
    }
    for (const auto& line : lines) {
      if (over_) break;
      try {
        Execute(line);
      } catch (const script::ScriptError& e) {
        ReportScriptError(line.number, e.what());
      }
    }
  } else {
    while (!over_ && next(text)) RunLine(text, ++number);
  }
  // Ctrl+C while waiting for the next line of standard input ends the read, not just a frame.
  if (!over_ && InterruptRequested()) interrupted_ = over_ = true;
  Finish();
  LOG_INFO("SCRIPT: {}: {} expects, {} failed", engine::Escaped(scriptName_), expects_, failed_);
  return exitStatus();
}

// Reports a script error itself instead of passing it on; the result tells the caller whether to
// send another line.
bool AutomationRunner::RunLine(std::string_view text, int lineNumber) {
  if (over_) return false;
  try {
    if (auto line = script::ParseLine(text, lineNumber)) Execute(*line);
  } catch (const script::ScriptError& e) {
    ReportScriptError(lineNumber, e.what());
  }
  return !over_;
}

// A tap on the last line still has its press and its release waiting in two separate frames; both
// are played here. Input still queued when the run is over is dropped.
void AutomationRunner::Finish() {
  while (!over_ && !schedule_.empty()) RunFrame();
}

// Setting over_ makes the first script error the last: later lines are not executed.
void AutomationRunner::ReportScriptError(int lineNumber, std::string_view message) {
  scriptError_ = true;
  over_ = true;
  Json j;
  j["error"] = message;
  j["line"] = lineNumber;
  out_ << JsonLine(j) << std::endl;
  LOG_ERROR("SCRIPT: {}:{}: {}", engine::Escaped(scriptName_), lineNumber, engine::Escaped(message));
}

// Input is handed over before engine_.Frame() so that this frame sees it. False means that the run
// is over, and callers pass it up to stop their own loops.
bool AutomationRunner::RunFrame() {
  if (over_) return false;
  if (InterruptRequested()) {
    // Checked before the schedule is touched, so an interrupted frame neither takes its input nor
    // advances the game.
    interrupted_ = over_ = true;
    LOG_WARN("SCRIPT: {}: interrupted at frame {}", engine::Escaped(scriptName_), engine_.frameCount());
    return false;
  }
  for (const InputEvent& e : schedule_.TakeNextFrame()) {
    switch (e.action) {
      case InputAction::Down: input_->Down(e.finger, e.position); break;
      case InputAction::Move: input_->Move(e.finger, e.position); break;
      case InputAction::Hold: break;  // the tracker reports an unmoved finger as stationary
      case InputAction::Up: input_->Up(e.finger, e.position); break;
      case InputAction::Cancel: input_->Cancel(e.finger); break;
      case InputAction::KeyDown: input_->KeyDown(e.key); break;
      case InputAction::KeyUp: input_->KeyUp(e.key); break;
    }
  }
  engine_.Frame();
  // Asked after the frame, since the frame itself may bring the request; the frame number printed
  // therefore includes it.
  if (engine_.quitRequested()) {
    quit_ = over_ = true;
    Json j;
    j["quit"] = true;
    j["frame"] = engine_.frameCount();
    out_ << JsonLine(j) << std::endl;
    LOG_INFO("SCRIPT: {}: the game quit at frame {}", engine::Escaped(scriptName_), engine_.frameCount());
    return false;
  }
  return true;
}

bool AutomationRunner::RunFrames(int count) {
  for (int i = 0; i < count; ++i)
    if (!RunFrame()) return false;
  return true;
}

// Paces frames at 60 a second against the steady clock: 2 s gives about 120 frames, fewer if they
// are slow. Zero or negative seconds run none.
bool AutomationRunner::RunFramesFor(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  auto next = Clock::now();
  while (Clock::now() < deadline) {
    if (!RunFrame()) return false;
    // A slow frame is not made up for with a burst: the next one starts a period from now.
    next = std::max(next + period, Clock::now());
    // Capped at the deadline, so that the last sleep does not run past the time asked for.
    std::this_thread::sleep_until(std::min(next, deadline));
  }
  return true;
}

// Runs frames for as long as the schedule reports the slot as held for this event, then adds it.
// So queuing can itself advance the game. False means that the run ended during that wait and the
// event was not added.
bool AutomationRunner::Queue(std::size_t slot, const InputEvent& event) {
  while (schedule_.Holds(slot, event))
    if (!RunFrame()) return false;
  schedule_.Add(slot, event);
  return true;
}

// Grows the list on demand, which may move it: a reference from an earlier call must not be used
// after a call with a higher id.
AutomationRunner::Finger& AutomationRunner::finger(int id) {
  if (fingers_.size() <= std::size_t(id)) fingers_.resize(std::size_t(id) + 1);
  return fingers_[std::size_t(id)];
}

// Uses the lowest finger that no touch holds: with finger 0 down, the tap goes to finger 1. The
// down flag is left alone because the tap queues its own release, so a following tap may take the
// same finger.
bool AutomationRunner::Tap(const script::Tap& c) {
  int id = 0;
  while (id < input_->maxFingers() && finger(id).down) ++id;
  // Reaching the limit means that no finger was free; a limit of 1 gets the wording for a single
  // pointer.
  if (id == input_->maxFingers())
    throw script::ScriptError(id == 1 ? "tap: the pointer is held down by a touch; end it first"
                                      : "tap: every finger is held down");
  engine::Vector2 p{c.x, c.y};
  finger(id).position = p;
  // Press and release take neighbouring slots so that they fall in different frames. If the press
  // could not be queued, the release is not tried.
  return Queue(0, {InputAction::Down, id, engine::KeyCode::None, p}) &&
         Queue(1, {InputAction::Up, id, engine::KeyCode::None, p});
}

// Checks the phase against the script's own record, which changes when the event is queued, not
// when it is played. Began followed directly by ended is therefore accepted though no frame has
// run between them. The checks come before the changes, so a refused phase leaves the record as it
// was.
bool AutomationRunner::Touch(const script::TouchEvent& c) {
  const std::string name = "touch " + std::to_string(c.finger);
  if (c.finger >= input_->maxFingers())
    throw script::ScriptError(name + ": this device has " + std::to_string(input_->maxFingers()) + " finger(s)");
  Finger& f = finger(c.finger);
  engine::Vector2 p{c.x, c.y};
  InputEvent e{InputAction::Down, c.finger, engine::KeyCode::None, p};
  switch (c.phase) {
    case engine::TouchPhase::Began:
      if (f.down) throw script::ScriptError(name + " is already down");
      f.down = true;
      break;
    case engine::TouchPhase::Moved:
      if (!f.down) throw script::ScriptError(name + " is not down");
      e.action = InputAction::Move;
      break;
    case engine::TouchPhase::Stationary:
      if (!f.down) throw script::ScriptError(name + " is not down");
      // The position has to match the one stored by this finger's last event: after a move to 100,
      // 200 only 100, 200 will do.
      if (!(f.position == p)) throw script::ScriptError(name + " cannot be stationary somewhere else; use moved");
      e.action = InputAction::Hold;
      break;
    case engine::TouchPhase::Ended:
      if (!f.down) throw script::ScriptError(name + " is not down");
      e.action = InputAction::Up;
      f.down = false;
      break;
    case engine::TouchPhase::Canceled:
      if (!input_->canCancel()) throw script::ScriptError(name + ": the window's pointer cannot be canceled");
      if (!f.down) throw script::ScriptError(name + " is not down");
      e.action = InputAction::Cancel;
      f.down = false;
      break;
  }
  f.position = p;
  return Queue(0, e);
}

// Where the device needs releases, the key goes up one slot after it goes down; elsewhere the
// single event is the whole press.
bool AutomationRunner::Key(const script::Key& c) {
  if (!Queue(0, {InputAction::KeyDown, 0, c.key, {}})) return false;
  return !input_->keysNeedRelease() || Queue(1, {InputAction::KeyUp, 0, c.key, {}});
}

// Script mistakes leave as ScriptError for the caller to report, and end the run. A failed expect
// is only counted, and the script goes on.
bool AutomationRunner::Execute(const script::Line& line) {
  if (over_) return false;
  // Tap, Touch and Key use input_ without a test and rely on this one. It also stops commands that
  // need no input.
  if (!input_) throw script::ScriptError("this device takes no scripted input");
  auto expect = [&](bool ok, Json actual) {
    ++expects_;
    if (!ok) ++failed_;
    Json j;
    j["expect"] = line.expectation;
    j["ok"] = ok;
    j["actual"] = std::move(actual);
    out_ << JsonLine(j) << std::endl;
    if (!ok)
      LOG_WARN("SCRIPT: {}:{}: expect {} failed", engine::Escaped(scriptName_), line.number,
               engine::Escaped(line.expectation));
  };
  auto print = [&](const Json& j) { out_ << JsonLine(j) << std::endl; };

  // Input handlers only queue, and frames run there just to free a slot. An expect straight after
  // a tap can thus see the game as it was before the tap; a frames or sleep line between them lets
  // the input take effect.
  std::visit(
      Overloaded{
          [&](const script::Load& c) {
            // Refused here with the known names listed, so a misspelt scene ends the script
            // instead of reaching LoadScene.
            if (engine_.SceneIndex(c.scene) < 0) {
              std::string known;
              for (const auto& s : engine_.buildList()) known += (known.empty() ? "" : ", ") + s.name;
              throw script::ScriptError("load: '" + c.scene + "' is not in the build list (" + known + ")");
            }
            // One frame follows the request before the next command can look at the game.
            engine_.LoadScene(c.scene);
            RunFrame();
          },
          [&](const script::Frames& c) { RunFrames(c.count); },
          [&](const script::Sleep& c) { RunFramesFor(c.seconds); },
          [&](const script::Tap& c) { Tap(c); },
          [&](const script::TouchEvent& c) { Touch(c); },
          [&](const script::Key& c) { Key(c); },
          [&](const script::SetPref& c) { engine_.prefs().SetInt(c.key, c.value); },
          [&](const script::Pref& c) {
            Json j;
            j["pref"] = c.key;
            j["value"] = engine_.prefs().GetInt(c.key);
            print(j);
          },
          [&](const script::ExpectPref& c) {
            int actual = engine_.prefs().GetInt(c.key);
            expect(actual == c.value, actual);
          },
          [&](const script::ExpectScene& c) {
            expect(engine_.activeSceneName() == c.name, engine_.activeSceneName());
          },
          [&](const script::ExpectLog& c) {
            // The search covers all the lines the log holds, so one written before this command
            // counts too.
            auto found = LastLogLine(c.text);
            expect(found.has_value(), found ? Json(*found) : Json(nullptr));
          },
          [&](const script::ExpectText& c) {
            auto texts = DrawnTexts(engine_);
            bool ok = std::find(texts.begin(), texts.end(), c.text) != texts.end();
            // When it is missing, what was drawn instead says most.
            expect(ok, ok ? Json(c.text) : Json(texts));
          },
          [&](const script::ExpectOpened& c) {
            const auto& urls = engine_.openedUrls();
            // Only the latest address is compared; an earlier match does not count.
            if (urls.empty())
              expect(false, nullptr);
            else
              expect(urls.back() == c.url, urls.back());
          },
          [&](const script::ExpectRect& c) {
            // Figures are equal when FormatPixels writes them alike, so differences too small to
            // be printed do not fail the expect.
            auto same = [](float a, float b) { return FormatPixels(a) == FormatPixels(b); };
            Json found = Json::array();
            bool ok = false;
            for (const engine::Rect& r : DrawnRects(engine_, c.name)) {
              // One match among the rects of that name is enough; the answer lists them all either
              // way.
              ok = ok || (same(r.x, c.x) && same(r.y, c.y) && same(r.width, c.width) && same(r.height, c.height));
              found.push_back(Json::array({Pixels(r.x), Pixels(r.y), Pixels(r.width), Pixels(r.height)}));
            }
            expect(ok, std::move(found));
          },
          [&](const script::ExpectStatic& c) {
            const engine::StaticEntry* entry = engine::Statics::Find(c.name);
            // A registered static of this name would be found first and take the ordinary path
            // below.
            if (!entry && c.name == "timeScale") {
              // The clock's scale stands beside the statics in `state`; it eases toward its target
              // and never lands on it exactly, so it is compared to four decimals.
              const Json wanted = JsonStatic(c.value);
              const bool number = wanted.is_number();
              // The number test must come first, since get<double>() cannot serve a text value.
              // For a wanted 1, a scale of 0.99995 passes and 0.9998 fails.
              expect(number && std::fabs(engine_.timeScale() - wanted.get<double>()) < 1e-4, JsonFloat(engine_.timeScale()));
              return;
            }
            if (!entry) throw script::ScriptError("unknown static '" + c.name + "'");
            const Json actual = JsonStatic(entry->get());
            // Both values go through JsonStatic, so they are compared in the same form.
            expect(actual == JsonStatic(c.value), actual);
          },
          [&](const script::ExpectObjectField& c) {
            const engine::GameObject* found = nullptr;
            for (const auto& obj : engine_.objects())
              if (!obj->destroyed() && obj->activeInHierarchy() && obj->name() == c.name) {
                // The first live, active object with the name decides; later ones that share it
                // are not looked at.
                found = obj.get();
                break;
              }
            if (!found) {
              expect(false, Json(nullptr));
              return;
            }
            // Any field other than "tag" is answered with the object's clip.
            const std::string actual = c.field == "tag" ? found->tag() : ObjectClip(*found);
            expect(actual == c.value, actual);
          },
          [&](const script::ExpectSound& c) {
            Json played = Json::array();
            bool ok = false;
            // The whole history is searched, so a sound requested before this command counts.
            // Requests without a clip are passed over.
            for (const auto& request : engine_.audio().history())
              if (request.clip) {
                ok = ok || request.clip->name == c.clip;
                played.push_back(request.clip->name);
              }
            expect(ok, ok ? Json(c.clip) : std::move(played));
          },
          [&](const script::State&) { WriteState(engine_, out_); },
          [&](const script::SetStatic& c) {
            // Looked up before setting, so that an unknown name and a refused value get different
            // errors, the second showing the current value.
            const engine::StaticEntry* entry = engine::Statics::Find(c.name);
            if (!entry) throw script::ScriptError("unknown static '" + c.name + "'");
            if (!engine::Statics::Set(c.name, c.value))
              throw script::ScriptError("cannot set " + c.name + " (" + DescribeValue(entry->get()) + ") to " +
                                        DescribeValue(c.value));
            Json j;
            j["set"] = c.name;
            j["value"] = JsonStatic(entry->get());  // what the setter stored
            print(j);
          },
          [&](const script::Texts&) { WriteTexts(engine_, out_); },
          [&](const script::Objects&) { WriteObjects(engine_, out_); },
          [&](const script::Screenshot& c) {
            if (!engine_.device().RequestScreenshot(c.path))
              throw script::ScriptError("screenshot: this device takes no pictures (headless); run in the window");
            Json j;
            j["screenshot"] = c.path;
            // The picture belongs to the frame run just below, hence the 1 added: after 41 frames
            // it prints 42. Input already queued for that frame is played in it.
            j["frame"] = engine_.frameCount() + 1;
            print(j);
            RunFrame();
          },
          [&](const script::Busy&) { WriteBusy(engine_, out_); },
          [&](const script::Sounds&) { WriteSounds(engine_, out_); },
          [&](const script::AdClose&) {
            Json j;
            j["ad"] = "close";
            // The outcome is printed but not counted as an expect, so it leaves the exit status
            // alone.
            j["ok"] = ads::CloseShownAd();
            print(j);
          },
          [&](const script::AdReward&) {
            Json j;
            j["ad"] = "reward";
            j["ok"] = ads::PayOutShownAd();
            print(j);
          },
          [&](const script::AdFail& c) {
            ads::FailNextAdLoad(c.message);
            Json j;
            j["ad"] = "fail";
            j["message"] = c.message;
            print(j);
          },
          [&](const script::Ads&) { out_ << ads::DescribeAdsJson() << std::endl; },
      },
      line.command);
  // Pushes out whatever the writers above left buffered, so that a program reading the answers has
  // them before the next line is read.
  out_.flush();
  return !over_;
}

}  // namespace app
