/*
 * Maps a quarry to one constant table that describes its eight levels. In each table the keys and
 * the level rows are parallel arrays: index i in both is level i + 1, so a row moved in one must
 * move in the other. The short key lists at the top are shared by several rows, which hold spans
 * onto them, so changing one list changes every level that names it. Lookup goes through a pointer
 * array in the order of the Quarry values.
 */
#include "menus/LevelLadders.h"

namespace menus {

namespace {

using K = std::string_view;

// The keys of another ladder that a level button clears besides its own eight.
constexpr K kRabbitFive[] = {"RabbitLevel1", "RabbitLevel2", "RabbitLevel4", "RabbitLevel6", "RabbitLevel7"};
// The counterpart of the list above: these three stag levels clear the five rabbit keys, and those
// five rabbit levels clear these three.
constexpr K kStagThree[] = {"Staglevel1", "Staglevel2", "Staglevel7"};
// Cleared by wolf levels 5 and 7, the two that load Level6.
constexpr K kStagTwo[] = {"Staglevel3", "Staglevel6"};
// The wolf levels that load Level4; the boar levels in that scene (1, 2, 4 and 8) clear them.
constexpr K kWolfOfLevel4[] = {"Wolflevel1", "Wolflevel2"};
// The same pairing for Level1: wolf levels 3, 4, 6 and 8 load it, and boar levels 3, 5, 6 and 7
// clear their keys.
constexpr K kWolfOfLevel1[] = {"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8"};
// An empty span, for levels that clear no keys beyond their own ladder's eight.
constexpr std::span<const K> kNone{};

// A row reads target, time figure, briefing, extra keys, scene. Level 7, for example, asks for 7
// kills with the figure 35, clears the five rabbit keys and loads Level5. The count is also
// spelled out in the briefing, so a changed target needs a changed text.
const Ladder kStag{"Stag",
                   "StagLevelCompleted",
                   {"Staglevel1", "Staglevel2", "Staglevel3", "Staglevel4", "Staglevel5", "Staglevel6", "Staglevel7",
                    "Staglevel8"},
                   {{{2, 15, "Hunt Two Stag's by sniper gun.", kRabbitFive, "Level6"},
                     {2, 20, "Hunt Two Stag's by sniper gun.", kRabbitFive, "Level3"},
                     {2, 15, "Hunt Two Stag's by sniper gun.", kNone, "Level5"},
                     {3, 20, "Hunt Three Stag's by sniper gun.", kNone, "Level5"},
                     {4, 25, "Hunt Four Stag's by sniper gun.", kNone, "Level3"},
                     {4, 30, "Hunt Four Stag's by sniper gun.", kNone, "Level6"},
                     {7, 35, "Hunt Seven Stag's by sniper gun.", kRabbitFive, "Level5"},
                     {7, 40, "Hunt Seven Stag's by sniper gun.", kNone, "Level3"}}},
                   false,
                   true};

// The levels that load Level5 are exactly those that clear stag keys; the Level2 ones clear none.
// Targets do not always grow: level 2 asks for 3 kills and level 3 for 2.
const Ladder kRabbit{"Rabbit",
                     "RabbitLevelCompleted",
                     {"RabbitLevel1", "RabbitLevel2", "RabbitLevel3", "RabbitLevel4", "RabbitLevel5", "RabbitLevel6",
                      "RabbitLevel7", "RabbitLevel8"},
                     {{{1, 20, "Hunt One Rabbit by sniper gun.", kStagThree, "Level5"},
                       {3, 30, "Hunt Three Rabbit by sniper gun.", kStagThree, "Level5"},
                       {2, 25, "Hunt Two Rabbit by sniper gun.", kNone, "Level2"},
                       {4, 35, "Hunt Four Rabbit by sniper gun.", kStagThree, "Level5"},
                       {5, 40, "Hunt Five Rabbit by sniper gun.", kNone, "Level2"},
                       {6, 40, "Hunt Six Rabbit by sniper gun.", kStagThree, "Level5"},
                       {7, 50, "Hunt Seven Rabbit by sniper gun.", kStagThree, "Level5"},
                       {8, 60, "Hunt Eight Rabbit by sniper gun.", kNone, "Level2"}}},
                     true,
                     true};

// The last flag is false in this table alone, so level 1 here does not hide the banner.
const Ladder kWolf{"Wolf",
                   "WolfLevelCompleted",
                   {"Wolflevel1", "Wolflevel2", "Wolflevel3", "Wolflevel4", "Wolflevel5", "Wolflevel6", "Wolflevel7",
                    "Wolflevel8"},
                   {{{2, 20, "Hunt Two Wolf's by sniper gun.", kNone, "Level4"},
                     {3, 30, "Hunt Three Wolf's by sniper gun.", kNone, "Level4"},
                     {2, 30, "Hunt Two Wolf's by sniper gun.", kNone, "Level1"},
                     {3, 40, "Hunt Three Wolf's by sniper gun.", kNone, "Level1"},
                     {5, 40, "Hunt Five Wolf's by sniper gun.", kStagTwo, "Level6"},
                     {5, 40, "Hunt Five Wolf's by sniper gun.", kNone, "Level1"},
                     {6, 50, "Hunt Six Wolf's by sniper gun.", kStagTwo, "Level6"},
                     {7, 50, "Hunt Seven Wolf's by sniper gun.", kNone, "Level1"}}},
                   false,
                   false};

// The extra list has to follow the scene: a level moved between Level4 and Level1 needs the other
// wolf list too.
const Ladder kBoar{"Boar",
                   "BoarLevelCompleted",
                   {"Boarlevel1", "Boarlevel2", "Boarlevel3", "Boarlevel4", "Boarlevel5", "Boarlevel6", "Boarlevel7",
                    "Boarlevel8"},
                   {{{1, 15, "Hunt One Boar by sniper gun.", kWolfOfLevel4, "Level4"},
                     {2, 20, "Hunt Two Boar's by sniper gun.", kWolfOfLevel4, "Level4"},
                     {2, 20, "Hunt Two Boar's by sniper gun.", kWolfOfLevel1, "Level1"},
                     {4, 30, "Hunt Four Boar's by sniper gun.", kWolfOfLevel4, "Level4"},
                     {4, 30, "Hunt Four Boar by sniper gun.", kWolfOfLevel1, "Level1"},
                     {5, 35, "Hunt Five Boar by sniper gun.", kWolfOfLevel1, "Level1"},
                     {6, 40, "Hunt Six Boar by sniper gun.", kWolfOfLevel1, "Level1"},
                     {7, 50, "Hunt Seven Boar by sniper gun.", kWolfOfLevel4, "Level4"}}},
                   false,
                   true};

// No extra keys at all; levels 5, 6 and 8 load Level2 and the rest Level4.
const Ladder kEagle{"Eagle",
                    "EagleLevelCompleted",
                    {"Eaglelevel1", "Eaglelevel2", "Eaglelevel3", "Eaglelevel4", "Eaglelevel5", "Eaglelevel6",
                     "Eaglelevel7", "Eaglelevel8"},
                    {{{1, 15, "Hunt One Eagle by sniper gun.", kNone, "Level4"},
                      {2, 20, "Hunt Two Eagle by sniper gun.", kNone, "Level4"},
                      {4, 35, "Hunt Four Eagle by sniper gun.", kNone, "Level4"},
                      {6, 50, "Hunt Six Eagle by sniper gun.", kNone, "Level4"},
                      {4, 40, "Hunt Four Eagle by sniper gun.", kNone, "Level2"},
                      {6, 50, "Hunt Six Eagle by sniper gun.", kNone, "Level2"},
                      {8, 50, "Hunt Eight Eagle by sniper gun.", kNone, "Level4"},
                      {8, 50, "Hunt Eight Eagle by sniper gun.", kNone, "Level2"}}},
                    false,
                    true};

// All eight levels share the scene Level3, so only the key, target, time figure and briefing tell
// them apart. Level 7 asks for 6 kills after level 6 asked for 8.
const Ladder kDuck{"Duck",
                   "DuckLevelCompleted",
                   {"Ducklevel1", "Ducklevel2", "Ducklevel3", "Ducklevel4", "Ducklevel5", "Ducklevel6", "Ducklevel7",
                    "Ducklevel8"},
                   {{{2, 20, "Hunt Two Duck's by sniper gun.", kNone, "Level3"},
                     {3, 25, "Hunt Three Duck's by sniper gun.", kNone, "Level3"},
                     {4, 30, "Hunt Four Duck's by sniper gun.", kNone, "Level3"},
                     {4, 35, "Hunt Four Duck's by sniper gun.", kNone, "Level3"},
                     {5, 40, "Hunt Five Duck's by sniper gun.", kNone, "Level3"},
                     {8, 50, "Hunt Eight Duck's by sniper gun.", kNone, "Level3"},
                     {6, 60, "Hunt Six Duck's by sniper gun.", kNone, "Level3"},
                     {10, 60, "Hunt Ten Duck's by sniper gun.", kNone, "Level3"}}},
                   false,
                   true};

// The order must match the Quarry values, since the value is the index. A new quarry needs its
// entry and a raised kQuarryCount together: too many entries do not compile, while too few leave
// null pointers at the end.
const Ladder* const kLadders[kQuarryCount] = {&kStag, &kRabbit, &kWolf, &kBoar, &kEagle, &kDuck};

}  // namespace

// Does no range check, so a stored number must be known to lie in 0 to 5 before it is cast to
// Quarry; 2, for instance, gives the wolf table.
const Ladder& LadderOf(Quarry quarry) { return *kLadders[int(quarry)]; }

}  // namespace menus
