// The career ladder as data: the 25 missions with their details-page texts, kill target, reward,
// price, briefing and button on the map; the career groups of selection keys, one per hunt scene;
// and the rules of which missions are listed and which map is shown.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace menus {

struct CareerLevel {
  int number;                     // 1 to 25
  std::string_view mission;       // the details page's mission text
  int target;                     // kill target
  int reward;                     // R
  int price;                      // P; 0 for level 1, which is always open
  std::string_view briefing;      // written to `hint` on Play
  engine::Rect button;            // on the map page, in the 1024 x 768 frame
};

// Levels 1 to 25, in order. Scene and own key come from level::CareerMissions().
std::span<const CareerLevel> CareerLevels();

// The keys written together when a mission of `scene` is played, in write order; empty for a scene
// no mission uses.
std::span<const std::string_view> CareerGroupOf(std::string_view scene);

// How many levels the map lists for the progress value: 1 always, then N while progress >= N + 1.
int ListedCareerLevels(int progress);
// Which of the four maps is the background: 1 for up to 6, 2 for 7 to 16, 3 for 17 to 21, 4 beyond.
int CareerMapFor(int progress);

// "Level7": the key that holds 1 once level N has been bought.
std::string CareerPurchaseKey(int level);

}  // namespace menus
