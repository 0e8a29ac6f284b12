#include "scenes/LevelPlaces.h"

// GCC 12 at -O3 reports the vectors inside these nested aggregate initialisers as maybe
// uninitialised; they are not (a known false positive of that version).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace scenes {

namespace {

// The world's origin is the middle of the land; north (+z) is where the player looks at first.
std::vector<LevelPlace> MakePlaces() {
  // Where a set-up does not move the player, he hunts from his own stand.
  const auto own = [](engine::Vector2 at, float yaw) { return StandSpot{.name = "PlayerStand", .at = at, .yaw = yaw}; };
  std::vector<LevelPlace> p;
  // Night forest with a pond: wolves and boars, bears and lions by night. Its rocks are a group.
  p.push_back({.scene = "Level1",
               .mood = LevelMood::Night,
               .ground = {.seed = 101,
                          .hillHeight = 16,
                          .hillScale = 130,
                          .meadows = {{.at = {0, 30}, .radius = 45}, {.at = {-70, 85}, .radius = 30}},
                          .lake = {.at = {65, 40}, .radius = 22, .depth = 3}},
               .start = own({0, -90}, 0),
               .trees = TreeKind::Pine,
               .treeCount = 260,
               .rockCount = 40,
               .groups = {{.name = "rocks", .at = {-20, 55}, .radius = 35, .rocks = 14}}});
  // Night meadows under open sky: rabbits in the grass, eagles over the ridge.
  p.push_back({.scene = "Level2",
               .mood = LevelMood::Night,
               .ground = {.seed = 202,
                          .hillHeight = 10,
                          .hillScale = 160,
                          .ridgeHeight = 6,
                          .ridgeScale = 200,
                          .rimHeight = 38,
                          .meadows = {{.at = {0, 20}, .radius = 60}, {.at = {80, 90}, .radius = 35}}},
               .start = own({-20, -100}, 10),
               .trees = TreeKind::Broadleaf,
               .treeCount = 200,
               .rockCount = 30});
  // The lake of the ducks, with stags in the meadow to the west; by day as authored.
  p.push_back({.scene = "Level3",
               .mood = LevelMood::Day,
               .ground = {.seed = 303,
                          .hillHeight = 12,
                          .hillScale = 150,
                          .meadows = {{.at = {-95, 60}, .radius = 35}},
                          .lake = {.at = {0, 45}, .radius = 55, .depth = 3}},
               .start = own({0, -60}, 0),
               .trees = TreeKind::Broadleaf,
               .treeCount = 200,
               .rockCount = 30,
               .groups = {{.name = "DuckTree", .at = {0, 45}, .radius = 85, .trees = 24, .rocks = 4},
                          {.name = "StagTree",
                           .at = {-95, 60},
                           .radius = 55,
                           .trees = 18,
                           .rocks = 3,
                           .active = false}}});
  // Broken hills with a ridge: wolves, boars and eagles, a stand for each.
  p.push_back({.scene = "Level4",
               .mood = LevelMood::Day,
               .ground = {.seed = 404,
                          .hillHeight = 18,
                          .hillScale = 130,
                          .ridgeHeight = 10,
                          .ridgeScale = 180,
                          .rimHeight = 42,
                          .meadows = {{.at = {-40, 20}, .radius = 35},
                                      {.at = {90, -10}, .radius = 35},
                                      {.at = {-60, 110}, .radius = 30}},
                          .lake = {.at = {30, 110}, .radius = 30, .depth = 3}},
               .stands = {{.name = "wolfcampoint", .at = {-60, -80}, .yaw = 20},
                          {.name = "BoarCamPoint1", .at = {70, -70}, .yaw = -20},
                          {.name = "BoarCamPoint2", .at = {115, 15}, .yaw = -70},
                          {.name = "eagle1campoint", .at = {-20, 60}, .yaw = 0},
                          {.name = "eagle1campoint2", .at = {-115, 25}, .yaw = 60}},
               .trees = TreeKind::Pine,
               .treeCount = 240,
               .rockCount = 40});
  // Open parkland: stags in the big meadow, rabbits at its edges, a stand on each side.
  p.push_back({.scene = "Level5",
               .mood = LevelMood::Day,
               .ground = {.seed = 505,
                          .hillHeight = 12,
                          .hillScale = 150,
                          .meadows = {{.at = {0, 0}, .radius = 60},
                                      {.at = {-45, 65}, .radius = 30},
                                      {.at = {60, 130}, .radius = 30}},
                          .lake = {.at = {-105, -20}, .radius = 25, .depth = 3}},
               .stands = {{.name = "campoint1", .at = {-40, -90}, .yaw = 10},
                          {.name = "campoint2", .at = {85, -40}, .yaw = -45},
                          {.name = "Rabbitcampoint", .at = {-95, 40}, .yaw = 80},
                          {.name = "Rabbitcampoint2", .at = {45, 85}, .yaw = 200}},
               .trees = TreeKind::Broadleaf,
               .treeCount = 220,
               .rockCount = 30});
  // Snow-bound valley: stags below, wolves on the far slope.
  p.push_back({.scene = "Level6",
               .mood = LevelMood::Snow,
               .ground = {.seed = 606,
                          .hillHeight = 20,
                          .hillScale = 140,
                          .ridgeHeight = 12,
                          .ridgeScale = 200,
                          .rimHeight = 45,
                          .meadows = {{.at = {0, 0}, .radius = 50}, {.at = {-40, 95}, .radius = 35}}},
               .stands = {{.name = "stagcampoint", .at = {-30, -90}, .yaw = 15},
                          {.name = "WolfCamPoint", .at = {75, 20}, .yaw = -60}},
               .trees = TreeKind::SnowPine,
               .treeCount = 240,
               .rockCount = 40,
               .snowfall = true});
  // Dry grassland with a waterhole: stags, lions and rabbits.
  p.push_back({.scene = "Level8",
               .mood = LevelMood::Dry,
               .ground = {.seed = 808,
                          .hillHeight = 9,
                          .hillScale = 200,
                          .rimHeight = 34,
                          .meadows = {{.at = {0, 30}, .radius = 70}, {.at = {90, 100}, .radius = 40}},
                          .lake = {.at = {-60, 60}, .radius = 20, .depth = 2.5f}},
               .start = own({0, -80}, 0),
               .trees = TreeKind::DryBush,
               .treeCount = 110,
               .rockCount = 45});
  // High snow country: stags, bears and lions.
  p.push_back({.scene = "Level9",
               .mood = LevelMood::Snow,
               .ground = {.seed = 909,
                          .hillHeight = 22,
                          .hillScale = 130,
                          .ridgeHeight = 15,
                          .ridgeScale = 190,
                          .rimHeight = 48,
                          .meadows = {{.at = {0, 40}, .radius = 55}, {.at = {-80, 100}, .radius = 30}}},
               .start = own({10, -90}, 0),
               .trees = TreeKind::SnowPine,
               .treeCount = 230,
               .rockCount = 45,
               .snowfall = true});
  return p;
}

}  // namespace

std::span<const LevelPlace> LevelPlaces() {
  static const std::vector<LevelPlace> places = MakePlaces();
  return places;
}

const LevelPlace* FindLevelPlace(std::string_view scene) {
  for (const LevelPlace& place : LevelPlaces())
    if (scene == place.scene) return &place;
  return nullptr;
}

}  // namespace scenes
