// The six per-animal ladders as data: for every level its kill target, time figure, briefing text,
// the extra selection keys its button clears and the hunt scene it loads. One row per level, one
// table per animal; the level screen reads nothing else.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace menus {

struct LadderLevel {
  int target;                                // kill target (`totalanimals`)
  int time;                                  // figure passed to `time_Limit`
  std::string_view briefing;                 // `hint`
  std::span<const std::string_view> extras;  // further selection keys written 0
  std::string_view scene;
};

struct Ladder {
  std::string_view animal;      // "Stag", as the screens' titles name it
  std::string_view completion;  // "StagLevelCompleted"
  std::array<std::string_view, 8> keys;  // selection keys of levels 1 to 8
  std::array<LadderLevel, 8> levels;
  bool extrasFirst;    // the rabbit ladder writes its extra keys before its own eight
  bool level1HidesBanner;  // every ladder but the wolf's
};

enum class Quarry { Stag, Rabbit, Wolf, Boar, Eagle, Duck };
inline constexpr int kQuarryCount = 6;

// The ladder of a quarry; its index is the value stored under "SelectedAnimal".
const Ladder& LadderOf(Quarry quarry);

}  // namespace menus
