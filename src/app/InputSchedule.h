// Scripted input waiting for its frame: slot 0 is the next frame, slot 1 the one after. Each
// finger and each key is a channel; a new event goes after everything its channel already holds,
// so no press is merged into another or lost.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/core/Input.h"

namespace app {

enum class InputAction { Down, Move, Hold, Up, Cancel, KeyDown, KeyUp };

struct InputEvent {
  InputAction action = InputAction::Down;
  int finger = 0;
  engine::KeyCode key = engine::KeyCode::None;
  engine::Vector2 position;  // pixels, origin top-left

  bool IsKey() const { return action == InputAction::KeyDown || action == InputAction::KeyUp; }
  bool SameChannel(const InputEvent& other) const {
    return IsKey() == other.IsKey() && (IsKey() ? key == other.key : finger == other.finger);
  }
};

class InputSchedule {
 public:
  // True while `slot` or a later one holds an event of `event`'s channel: the caller runs frames
  // until not, so the event lands after them.
  bool Holds(std::size_t slot, const InputEvent& event) const;
  void Add(std::size_t slot, const InputEvent& event);
  // The events of the next frame, taken off the queue.
  std::vector<InputEvent> TakeNextFrame();
  bool empty() const { return slots_.empty(); }

 private:
  std::deque<std::vector<InputEvent>> slots_;
};

}  // namespace app
