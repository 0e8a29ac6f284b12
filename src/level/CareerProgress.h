// How a won hunt moves the career ladder on. The ladder lists mission N (2 to 25) once "LastLevel"
// holds at least N + 1, so winning mission N records N + 2 and the next mission appears.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace level {

struct CareerMission {
  int number;                 // 1 to 25
  std::string_view scene;     // the shared hunt scene it is played in
  std::string_view key;       // its own key of that scene's career group, 1 while it is played
};

// The 25 missions in ladder order.
std::span<const CareerMission> CareerMissions();

// The career mission that the hunt just won in `scene` was, read from the selection keys: the
// mission whose own key holds 1, unless one of the scene's per-animal selection keys holds 1 --
// a per-animal level always leaves its own key at 1, while the career ladder writes none of the
// keys of the scene it loads, so a career key left over from an earlier career hunt does not turn
// a per-animal win into a career win.
std::optional<int> WonCareerMission(std::string_view scene);

// The "LastLevel" value that lists the mission after `mission`.
constexpr int CareerProgressAfterWin(int mission) { return mission + 2; }

}  // namespace level
