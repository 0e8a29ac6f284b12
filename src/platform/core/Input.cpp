/*
 * Finger events update a list of finger records as they arrive, and NextFrame turns that list into
 * one touch per record, moving each record one step through its phases per call. A record
 * therefore has to outlive the finger's release until its last phase has been handed out. The
 * Input functions keep no state of their own: each call asks the current frame loop, so the
 * answers change when the loop's input frame does. Key names and codes are matched through one
 * table, searched in either direction.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/core/FrameLoop.h"

namespace engine {

namespace {
struct KeyNameEntry {
  KeyCode key;
  std::string_view name;
};
constexpr std::array<KeyNameEntry, 15> kKeyNames{{{KeyCode::Escape, "escape"},
                                                  {KeyCode::F, "f"},
                                                  {KeyCode::P, "p"},
                                                  {KeyCode::R, "r"},
                                                  {KeyCode::Space, "space"},
                                                  {KeyCode::Return, "return"},
                                                  {KeyCode::Tab, "tab"},
                                                  {KeyCode::Left, "left"},
                                                  {KeyCode::Right, "right"},
                                                  {KeyCode::Up, "up"},
                                                  {KeyCode::Down, "down"},
                                                  {KeyCode::W, "w"},
                                                  {KeyCode::A, "a"},
                                                  {KeyCode::S, "s"},
                                                  {KeyCode::D, "d"}}};
}  // namespace

// Matching ignores case, so "ESC" becomes "esc" and gives Escape. "back" and "esc" are accepted
// only in this direction; KeyName answers "escape" for the same key.
KeyCode KeyFromName(std::string_view name) {
  std::string lower(name);
  // The parameter is unsigned because std::tolower is undefined for the negative values a plain
  // char can hold above 0x7f.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "back" || lower == "esc") return KeyCode::Escape;
  for (const auto& k : kKeyNames)
    if (k.name == lower) return k.key;
  return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
  for (const auto& k : kKeyNames)
    if (k.key == key) return k.name;
  return "none";
}

// ---------------------------------------------------------------- touch tracking

void TouchTracker::Down(int id, Vector2 p) {
  // A repeated Down for a finger that is still on the screen counts as a move. A record that has
  // already ended is not matched, so a quick second press gets its own record and both are
  // reported.
  for (auto& f : fingers_)
    if (f.id == id && !f.ended) {
      f.position = p;
      f.moved = true;
      return;
    }
  fingers_.push_back(Finger{id, p, p});
}

void TouchTracker::Move(int id, Vector2 p) {
  for (auto& f : fingers_)
    if (f.id == id && !f.ended) {
      // The flag stays set until the next NextFrame, so a finger that leaves and returns to its
      // place within one frame is still Moved, with a zero delta.
      if (!(f.position == p)) f.moved = true;
      f.position = p;
    }
}

void TouchTracker::Up(int id, Vector2 p) {
  for (auto& f : fingers_)
    if (f.id == id && !f.ended) {
      // The lifting point is kept so that the final touch carries it and the delta leading to it.
      f.position = p;
      f.ended = true;
    }
}

void TouchTracker::Cancel(int id) {
  for (auto& f : fingers_)
    if (f.id == id && !f.ended) {
      // No position comes with a cancel, so the last known one is reported.
      f.ended = true;
      f.canceled = true;
    }
}

bool TouchTracker::IsDown(int id) const {
  return std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id && !f.ended; });
}

std::vector<Touch> TouchTracker::NextFrame(float deltaTime) {
  std::vector<Touch> out;
  for (auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaTime = deltaTime;
    // A finger that goes down and up between two frames still reports its began frame first.
    if (f.began) {
      // The delta stays zero here, and lastReported is set below, so movement before this first
      // report shows only in the position. For a down and up within one frame, this call gives
      // Began and the next gives Ended.
      t.phase = TouchPhase::Began;
      f.began = false;
    } else {
      t.deltaPosition = f.position - f.lastReported;
      if (f.ended) {
        t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        // Only marked here: erasing inside the loop would invalidate its iterators.
        f.reported = true;
      } else {
        t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
      }
    }
    out.push_back(t);
    f.lastReported = f.position;
    f.moved = false;
  }
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.reported; }),
                 fingers_.end());
  return out;
}

// ---------------------------------------------------------------- facade

int Input::touchCount() { return int(FrameLoop::current().input().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = FrameLoop::current().input().touches;
  // A bad index gives a default touch, whose phase is Began, so the result alone does not show
  // that no finger is there.
  return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}
// The span owns nothing and is usable only while the vector behind it stays unchanged.
std::span<const Touch> Input::touches() { return FrameLoop::current().input().touches; }
bool Input::GetKeyDown(KeyCode key) {
  const auto& k = FrameLoop::current().input().keysDown;
  return std::find(k.begin(), k.end(), key) != k.end();
}
bool Input::GetKey(KeyCode key) {
  const auto& in = FrameLoop::current().input();
  // Searching keysDown too makes GetKey true whenever GetKeyDown is, even if keysHeld lacks the
  // key.
  return std::find(in.keysHeld.begin(), in.keysHeld.end(), key) != in.keysHeld.end() ||
         std::find(in.keysDown.begin(), in.keysDown.end(), key) != in.keysDown.end();
}
bool Input::multiTouchEnabled() { return FrameLoop::current().multiTouchEnabled(); }
void Input::setMultiTouchEnabled(bool on) { FrameLoop::current().setMultiTouchEnabled(on); }
Vector2 Input::pointerPosition() { return FrameLoop::current().pointerPosition(); }

}  // namespace engine
