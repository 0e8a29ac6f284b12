/*
 * Answers the career screen's questions from constant tables: which missions exist, which keys
 * belong to a hunt scene, how many missions to list and which map to show. The tables live for the
 * whole run, so the spans and views handed out stay valid. Nothing here reads or writes storage;
 * the progress value comes in as an argument, and the listing and map rules each apply their own
 * steps to it.
 */
#include "menus/CareerLadder.h"

#include <array>
#include <string>

#include "menus/MenuText.h"

namespace menus {

namespace {

// The frame the button rectangles are laid out in: W / 2 is 512 and H / 2 is 384, so level 4's
// button sits at x 162, y 184.
constexpr float W = 1024, H = 768;
constexpr float kW = 72, kH = 98;    // levels 1 to 20
constexpr float kWs = 67, kHs = 93;  // the snow levels 21 to 25

// Row i holds level i + 1, so the row order and the number column must agree. Mission text and
// briefing are separate strings and may differ, as on level 4 with "Golden Eagle" and "Eagle".
// Prices do not rise at every step: level 17 costs 7500 and level 18 costs 6500.
const CareerLevel kLevels[] = {
    {1, "Hunt One Bear by Sniper Gun.", 1, 300, 0, "Hunt One Bear by sniper gun.", {20, H / 2 - 200, kW, kH}},
    {2, "Hunt One Rabbit by Sniper Gun.", 1, 400, 1000, "Hunt One Rabbit by sniper gun.", {100, H / 2 - 120, kW, kH}},
    {3, "Hunt One Flyying Duck by Sniper Gun.", 1, 600, 1200, "Hunt One Flying Duck by sniper gun.",
     {80, H / 2 - 20, kW, kH}},
    {4, "Hunt One Golden Eagle by Sniper Gun.", 1, 800, 1400, "Hunt One Eagle by sniper gun.",
     {W / 2 - 350, H / 2 - 200, kW, kH}},
    {5, "Hunt Two Bear by Sniper Gun.", 2, 900, 1600, "Hunt Two Bear by sniper gun.", {180, H / 2 - 20, kW, kH}},
    {6, "Hunt One Wolf by Sniper Gun.", 1, 1000, 1900, "Hunt One Wolf by sniper gun.",
     {W / 2 - 240, H / 2 - 110, kW, kH}},
    {7, "Hunt Two Wolf's by Sniper Gun.", 2, 1200, 2200, "Hunt Two Wolf's by sniper gun.",
     {W / 2 + 50, H / 2 - 195, kW, kH}},
    {8, "Hunt One Stag by Sniper Gun.", 1, 1100, 2200, "Hunt One Stag by sniper gun.", {W / 2 + 70, H / 2 - 70, kW, kH}},
    {9, "Hunt Two Stag by Sniper Gun.", 2, 1300, 2500, "Hunt Two Stag's by sniper gun.",
     {W / 2 + 140, H / 2 - 130, kW, kH}},
    {10, "Hunt Two Stag by Sniper Gun.", 2, 1400, 2800, "Hunt Two Stag's by sniper gun.",
     {W / 2 + 175, H / 2 - 230, kW, kH}},
    {11, "Hunt One Lion by Sniper Gun.", 1, 1500, 3200, "Hunt One Lion by Sniper Gun.",
     {W / 2 + 250, H / 2 - 120, kW, kH}},
    {12, "Hunt Two Lion by Sniper Gun.", 2, 2000, 4000, "Hunt Two Lion by Sniper Gun.",
     {W / 2 + 300, H / 2 - 250, kW, kH}},
    {13, "Hunt Two Wolf's by Sniper Gun.", 2, 2200, 4500, "Hunt Two Wolf's by Sniper Gun.",
     {W / 2 + 340, H / 2 - 100, kW, kH}},
    {14, "Hunt Four Eagle's by Sniper Gun.", 4, 2500, 5500, "Hunt Four Eagle's by Sniper Gun.",
     {W / 2 + 410, H / 2 - 210, kW, kH}},
    {15, "Hunt Three Stag's by Sniper Gun.", 3, 2800, 6500, "Hunt Three Stag's by Sniper Gun.",
     {W / 2 + 435, H / 2 - 90, kW, kH}},
    {16, "Hunt One Bear by Sniper Gun.", 1, 2500, 6500, "Hunt One Bear by Sniper Gun.",
     {W / 2 - 275, H / 2 - 280, kW, kH}},
    {17, "Hunt One Lion by Sniper Gun.", 1, 2800, 7500, "Hunt One Lion by Sniper Gun.",
     {W / 2 - 180, H / 2 - 320, kW, kH}},
    {18, "Hunt Four Duck's by Sniper Gun.", 4, 3200, 6500, "Hunt Four Duck's by Sniper Gun.",
     {W / 2 - 100, H / 2 - 300, kW, kH}},
    {19, "Hunt Four Stag's by Sniper Gun.", 4, 4000, 7500, "Hunt Four Stag's by Sniper Gun.",
     {W / 2 - 200, H / 2 - 200, kW, kH}},
    {20, "Hunt Two Stag by Sniper Gun.", 2, 1500, 8000, "Hunt Two Stag by Sniper Gun.",
     {W / 2 - 130, H / 2 - 200, kW, kH}},
    {21, "Hunt Two Bear's by Sniper Gun.", 2, 2000, 8500, "Hunt Two Bear's by Sniper Gun.",
     {W / 2 - 270, H / 2 + 45, kWs, kHs}},
    {22, "Hunt Two Lion's by Sniper Gun.", 2, 2500, 9500, "Hunt Two Lion's by Sniper Gun.",
     {W / 2 - 300, H / 2 + 140, kWs, kHs}},
    {23, "Hunt Four Stag's by Sniper Gun.", 4, 4000, 11000, "Hunt Four Stag's by Sniper Gun.",
     {W / 2 - 220, H / 2 + 110, kWs, kHs}},
    {24, "Hunt Four Bear's by Sniper Gun.", 4, 5000, 13000, "Hunt Four Bear's by Sniper Gun.",
     {W / 2 - 150, H / 2 + 140, kWs, kHs}},
    {25, "Hunt Four Lion's by Sniper Gun.", 4, 6000, 15000, "Hunt Four Lion's by Sniper Gun.",
     {W / 2 - 190, H / 2 + 230, kWs, kHs}},
};

using K = std::string_view;
constexpr K kGroupLevel1[] = {"WolflevelNight", "BearLevel1", "Bear_NightLevel1", "Lion_NightLevel1"};
// Staglevel1 to Staglevel4 and RabbitLevel1 are also selection keys of the per-animal ladders, so
// a renamed key must change in both places.
constexpr K kGroupLevel8[] = {"Staglevel1", "Staglevel2", "Staglevel3", "Staglevel4",
                              "Lionlevel1", "Lionlevel2", "RabbitLevel1"};
constexpr K kGroupLevel3[] = {"DuckLevel1", "Staglevel1Night", "Ducklevel1Night"};
constexpr K kGroupLevel6[] = {"Wolflevel1", "Wolflevel2", "Bearlevel2", "Eaglelevel2", "Eaglelevel4"};
constexpr K kGroupLevel9[] = {"Stag_Snow_Level1", "Stag_Snow_Level2", "Bear_Snow_Level1",
                              "Bear_Snow_Level2", "Lion_Snow_Level1", "Lion_Snow_Level2"};

struct Group {
  K scene;
  std::span<const K> keys;
};
constexpr Group kGroups[] = {{"Level1", kGroupLevel1},
                             {"Level8", kGroupLevel8},
                             {"Level3", kGroupLevel3},
                             {"Level6", kGroupLevel6},
                             {"Level9", kGroupLevel9}};

}  // namespace

std::span<const CareerLevel> CareerLevels() { return kLevels; }

std::span<const std::string_view> CareerGroupOf(std::string_view scene) {
  for (const Group& g : kGroups)
    if (g.scene == scene) return g.keys;
  // An unknown scene gives an empty span, so a loop over the result does nothing.
  return {};
}

// Counts up from 1, which gives progress - 1 held between 1 and 25. Progress 7 passes the tests
// against 3 to 7 and stops at 8, listing 6 levels; 26 or more lists all 25, and 0 or a negative
// value still lists 1.
int ListedCareerLevels(int progress) {
  int listed = 1;
  while (listed < int(std::size(kLevels)) && progress >= listed + 2) ++listed;
  return listed;
}

// The tests run from low to high, so each needs only its upper bound: 16 fails the first and
// passes the second, giving map 2.
int CareerMapFor(int progress) {
  if (progress <= 6) return 1;
  if (progress <= 16) return 2;
  if (progress <= 21) return 3;
  return 4;
}

// The result can equal a scene name such as "Level1", but here it is a storage key and the number
// is the career level.
std::string CareerPurchaseKey(int level) { return WithNumber("Level", level); }

}  // namespace menus
