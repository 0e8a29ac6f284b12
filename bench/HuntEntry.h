// How the hunt benchmarks enter a hunt as a player does: the level screen's settings, the heaviest
// level of each scene (the one that brings the most animals on), and the briefing's start button.
#pragma once

#include <limits>
#include <string_view>

#include "level/CareerProgress.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/render/DrawList.h"
#include "platform/store/PrefsStore.h"

namespace benchsupport {

inline constexpr const char* kHuntScenes[] = {"Level1", "Level2", "Level3", "Level4",
                                              "Level5", "Level6", "Level8", "Level9"};

// The level of each hunt scene that brings the most animals on, with the career mission that plays
// it where it is a mission (0 for a per-animal level).
struct HeaviestLevel {
  const char* key;
  int mission;
};
inline constexpr HeaviestLevel kHeaviestLevels[] = {{"Wolflevel8", 0},  {"Eaglelevel8", 0},  {"Ducklevel8", 0},
                                                    {"Eaglelevel7", 0}, {"RabbitLevel7", 0}, {"Wolflevel7", 0},
                                                    {"Staglevel4", 19}, {"Stag_Snow_Level2", 23}};

// The heaviest level of a hunt scene; null for a name that is not one.
inline const HeaviestLevel* HeaviestLevelOf(std::string_view scene) {
  for (std::size_t i = 0; i < std::size(kHuntScenes); ++i)
    if (scene == kHuntScenes[i]) return &kHeaviestLevels[i];
  return nullptr;
}

// What the game's settings and a level screen set before a hunt loads: rifle 5 with effects on,
// the longest clock (so it never ends a run), three animals to take.
inline void PrepareGame() {
  engine::PrefsStore::SetInt("FX", 1);
  engine::PrefsStore::SetInt("Gun", 5);
  GUI_Controller::time_Limit = std::numeric_limits<int>::max();
  DragonCounter::totalanimals = 3;
}

// The level chosen before its scene loads.
inline void ChooseLevel(const HeaviestLevel& level) {
  engine::PrefsStore::SetInt(level.key, 1);
  level::CareerPlay::mission = level.mission;
}

// The briefing's start button in the last GUI pass, if it is up.
inline const engine::DrawCommand* StartButton(const engine::DrawList& gui) {
  for (const engine::DrawCommand& c : gui)
    if (c.name == "startstyle") return &c;
  return nullptr;
}

// The statics a hunt leaves behind, back as the process started.
inline void ResetHuntStatics() {
  level::CareerPlay::ResetStatics();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}

}  // namespace benchsupport
