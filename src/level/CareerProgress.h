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

// Which ladder started the hunt now played: the career ladder's Play button writes its mission
// (1 to 25), a per-animal level button writes 0. It outlives the hunt's reloads, so a retried
// mission still counts; the selection keys cannot say it, since a key left at 1 by an earlier hunt
// looks the same as one just written.
class CareerPlay {
 public:
  static int mission;
  static void ResetStatics();
  static void RegisterStatics();
};

// The career mission that the hunt just won in `scene` was: the one the career ladder started,
// when it is played in this scene; none after a per-animal level button.
std::optional<int> WonCareerMission(std::string_view scene);

// The "LastLevel" value that lists the mission after `mission`.
constexpr int CareerProgressAfterWin(int mission) { return mission + 2; }

}  // namespace level
