// The one list of the game's process-wide statics: every owning class with its registration (the
// "Class.field" names of the automation script's `state` and `set`) and its reset to the values
// the process starts with. The start-up registers them all; tests reset them all.
#pragma once

#include <span>
#include <string_view>

namespace scenes {

struct StaticsOwner {
  std::string_view name;
  void (*registerStatics)();  // null when the class keeps nothing a script may read
  void (*resetStatics)();
};

std::span<const StaticsOwner> GameStatics();

// Registers every "Class.field" static with engine::Statics.
void RegisterGameStatics();
// Puts every static of the game back to its start value; the game itself never calls this.
void ResetGameStatics();

}  // namespace scenes
