// One line of an automation script, parsed. The runner carries these out against an engine.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Input.h"
#include "platform/core/Statics.h"

namespace app::script {

struct Load { std::string scene; };
struct Frames { int count = 0; };  // `wait S` becomes ceil(S * 60) frames
struct Sleep { double seconds = 0; };  // S seconds of wall-clock time, frames at 60 per second
struct Tap { float x = 0, y = 0; };  // pixels, origin top-left
struct TouchEvent {
  int finger = 0;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  float x = 0, y = 0;  // pixels, origin top-left
};
struct Key { engine::KeyCode key = engine::KeyCode::None; };
struct SetPref { std::string key; int value = 0; };
struct Pref { std::string key; };
struct ExpectPref { std::string key; int value = 0; };
struct ExpectScene { std::string name; };
struct ExpectLog { std::string text; };
struct ExpectText { std::string text; };
struct ExpectOpened { std::string url; };
// The last repaint drew NAME at this pixel rectangle (compared to two decimals, as `texts` prints).
struct ExpectRect { std::string name; float x = 0, y = 0, width = 0, height = 0; };
// The static NAME (or "timeScale") holds VALUE (ints and floats compare as numbers, texts exactly).
struct ExpectStatic { std::string name; engine::StaticValue value; };
// The active object of this name has this tag, or plays this clip (as `objects` prints them).
struct ExpectObjectField { std::string field; std::string name; std::string value; };
// A sound request of the run so far played the clip NAME.
struct ExpectSound { std::string clip; };
struct State {};
struct SetStatic { std::string name; engine::StaticValue value; };
struct Texts {};
struct Objects {};
struct Screenshot { std::string path; };
struct Busy {};
struct Sounds {};
struct AdClose {};
struct AdReward {};
struct AdFail { std::string message; };
struct Ads {};

using Command = std::variant<Load, Frames, Sleep, Tap, TouchEvent, Key, SetPref, Pref, ExpectPref, ExpectScene, ExpectLog,
                             ExpectText, ExpectOpened, ExpectRect, ExpectStatic, ExpectObjectField, ExpectSound, State, SetStatic, Texts, Objects, Screenshot, Busy, Sounds,
                             AdClose, AdReward, AdFail, Ads>;

struct Line {
  int number = 0;
  Command command;
  std::string expectation;  // for expects: the words after "expect", as written
};

// A line the runner cannot carry out: an unknown command, a bad number, an unknown static...
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app::script
