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
  std::vector<LevelPlace> p;
  // Night forest with a pond: wolves and boars, bears and lions by night. Its rocks are a group.
  p.push_back({"Level1", LevelMood::Night,
               {101, 640, 129, 16, 130, 0, 220, 40, {{{0, 30}, 45, 0}, {{-70, 85}, 30, 0}}, {{65, 40}, 22, 3}},
               {},
               {"PlayerStand", {0, -90}, 0},
               TreeKind::Pine, 260, 40,
               {{"rocks", {-20, 55}, 35, 0, 14, true}},
               false});
  // Night meadows under open sky: rabbits in the grass, eagles over the ridge.
  p.push_back({"Level2", LevelMood::Night,
               {202, 640, 129, 10, 160, 6, 200, 38, {{{0, 20}, 60, 0}, {{80, 90}, 35, 0}}, {}},
               {},
               {"PlayerStand", {-20, -100}, 10},
               TreeKind::Broadleaf, 200, 30, {}, false});
  // The lake of the ducks, with stags in the meadow to the west; by day as authored.
  p.push_back({"Level3", LevelMood::Day,
               {303, 640, 129, 12, 150, 0, 220, 40, {{{-95, 60}, 35, 0}}, {{0, 45}, 55, 3}},
               {},
               {"PlayerStand", {0, -60}, 0},
               TreeKind::Broadleaf, 200, 30,
               {{"DuckTree", {0, 45}, 85, 24, 4, true}, {"StagTree", {-95, 60}, 55, 18, 3, false}},
               false});
  // Broken hills with a ridge: wolves, boars and eagles, a stand for each.
  p.push_back({"Level4", LevelMood::Day,
               {404, 640, 129, 18, 130, 10, 180, 42,
                {{{-40, 20}, 35, 0}, {{90, -10}, 35, 0}, {{-60, 110}, 30, 0}}, {{30, 110}, 30, 3}},
               {{"wolfcampoint", {-60, -80}, 20},
                {"BoarCamPoint1", {70, -70}, -20},
                {"BoarCamPoint2", {115, 15}, -70},
                {"eagle1campoint", {-20, 60}, 0},
                {"eagle1campoint2", {-115, 25}, 60}},
               {nullptr, {0, 0}, 0},
               TreeKind::Pine, 240, 40, {}, false});
  // Open parkland: stags in the big meadow, rabbits at its edges, a stand on each side.
  p.push_back({"Level5", LevelMood::Day,
               {505, 640, 129, 12, 150, 0, 220, 40,
                {{{0, 0}, 60, 0}, {{-45, 65}, 30, 0}, {{60, 130}, 30, 0}}, {{-105, -20}, 25, 3}},
               {{"campoint1", {-40, -90}, 10},
                {"campoint2", {85, -40}, -45},
                {"Rabbitcampoint", {-95, 40}, 80},
                {"Rabbitcampoint2", {45, 85}, 200}},
               {nullptr, {0, 0}, 0},
               TreeKind::Broadleaf, 220, 30, {}, false});
  // Snow-bound valley: stags below, wolves on the far slope.
  p.push_back({"Level6", LevelMood::Snow,
               {606, 640, 129, 20, 140, 12, 200, 45, {{{0, 0}, 50, 0}, {{-40, 95}, 35, 0}}, {}},
               {{"stagcampoint", {-30, -90}, 15}, {"WolfCamPoint", {75, 20}, -60}},
               {nullptr, {0, 0}, 0},
               TreeKind::SnowPine, 240, 40, {}, true});
  // Dry grassland with a waterhole: stags, lions and rabbits.
  p.push_back({"Level8", LevelMood::Dry,
               {808, 640, 129, 9, 200, 0, 220, 34, {{{0, 30}, 70, 0}, {{90, 100}, 40, 0}}, {{-60, 60}, 20, 2.5f}},
               {},
               {"PlayerStand", {0, -80}, 0},
               TreeKind::DryBush, 110, 45, {}, false});
  // High snow country: stags, bears and lions.
  p.push_back({"Level9", LevelMood::Snow,
               {909, 640, 129, 22, 130, 15, 190, 48, {{{0, 40}, 55, 0}, {{-80, 100}, 30, 0}}, {}},
               {},
               {"PlayerStand", {10, -90}, 0},
               TreeKind::SnowPine, 230, 45, {}, true});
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
