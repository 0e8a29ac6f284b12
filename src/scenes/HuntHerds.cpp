/*
 * Holds the fixed table of animals for eight hunting levels and gives read-only access to it. The
 * table is built once, on the first request, and stays in place afterwards, so views and pointers
 * into it can be kept while the program runs. A lookup by scene name walks that same table and
 * hands back the entry itself, not a copy. The rows are plain data: BuildHerdPoints turns a row's
 * home, roam, height and brain into points on the terrain. The warning setting below is not
 * popped, so it holds to the end of this source file.
 */
#include "scenes/HuntHerds.h"

// GCC 12 at -O3 reports the vectors inside these nested aggregate initialisers as maybe
// uninitialised; they are not (a known false positive of that version).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace scenes {

namespace {

using content::Species;
using B = Brain;

// Species and brain are separate choices in a row, and BuildHerdPoints reads them for different
// things. The species decides whether the patrol points are raised into the air, as they are for
// birds. The brain decides how many chain points are made: five for WolfStalker, two for Lion,
// three for StagFleeing and StagSnow, none for the others. Changing a wolf from WolfWalker to
// WolfStalker therefore also gives it five attack points, provided a stand is found and lies at
// least 1 from its home.
constexpr Species kStag = Species::Stag, kRabbit = Species::Rabbit, kWolf = Species::Wolf, kBoar = Species::Boar,
                  kEagle = Species::Eagle, kDuck = Species::Duck, kBear = Species::Bear, kLion = Species::Lion;

// Each ground's quarry stands on its meadows in front of the stand that overlooks it, 40 to 130 m
// off: far enough that the scope matters, near enough for the time a level gives.
std::vector<HuntHerds> MakeHerds() {
  // A positional row reads group, species, brain, home, roam, height; a row that stops early
  // leaves the rest at their declared defaults. Rows that set `builtOff` name their members, so
  // they can skip some, but must keep the declared order. Home is world x and z, with the height
  // sampled from the terrain. Roam is the radius of the four patrol points: wolfnight1 circles
  // (-15, -10) at 10. Height counts for birds only, above the higher of the ground at the point
  // and at home, and the third point dips by 3, so Duck5 at 7 comes down to 4.
  std::vector<HuntHerds> h;
  // The night forest, from the stand at (0, -90) looking north over the big meadow; the bears and
  // the lion wait for their career missions.
  h.push_back({"Level1",
               {
                   {"wolfnight1", kWolf, B::WolfWalker, {-15, -10}, 10},
                   {"wolfnight2", kWolf, B::WolfWalker, {20, 0}, 10},
                   {"wolfnight3", kWolf, B::WolfWalker, {-35, 20}, 12},
                   {"wolfnight4", kWolf, B::WolfWalker, {35, 25}, 12},
                   {"wolfnight5", kWolf, B::WolfStalker, {0, 40}, 12},
                   {"wolfnight6", kWolf, B::WolfStalker, {-25, 50}, 12},
                   {"wolfnight7", kWolf, B::WolfStalker, {25, 55}, 12},
                   {"boar1", kBoar, B::BoarIdle, {-10, -25}},
                   {"boar2", kBoar, B::BoarIdle, {12, -20}},
                   {"boar3", kBoar, B::BoarIdle, {-25, -10}},
                   {"boar4", kBoar, B::BoarWalker, {25, -5}, 8},
                   {"boar5", kBoar, B::BoarWalker, {-5, 10}, 8},
                   {"boar6", kBoar, B::BoarWalker, {15, 20}, 8},
                   {.group = "bear1", .species = kBear, .brain = B::BearRunner, .home = {25, 35}, .builtOff = true},
                   {.group = "bear2", .species = kBear, .brain = B::BearCharger, .home = {-20, 40}, .builtOff = true},
                   {.group = "lion1", .species = kLion, .brain = B::Lion,
                    .home = {-30, 25}, .roam = 12, .builtOff = true},
               },
               {{15, 25}, {35, 45}, {-15, 50}},
               {{-30, -30}, {30, -35}, {0, -20}, {0, -70}}});
  // The night meadows, from the stand at (-20, -100): rabbits in the grass, eagles over it.
  h.push_back({"Level2",
               {
                   {"Rabbit1", kRabbit, B::RabbitIdle, {-15, -45}},
                   {"Rabbit2", kRabbit, B::RabbitIdle, {0, -40}},
                   {"Rabbit3", kRabbit, B::RabbitIdle, {-30, -35}},
                   {"Rabbit4", kRabbit, B::RabbitWalker, {10, -25}, 6},
                   {"Rabbit5", kRabbit, B::RabbitWalker, {-20, -20}, 6},
                   {"Rabbit6", kRabbit, B::RabbitWalker, {5, -5}, 6},
                   {"Rabbit7", kRabbit, B::RabbitRunner, {-5, -15}},
                   {"Rabbit8", kRabbit, B::RabbitRunner, {20, -10}},
                   {"Eagle1", kEagle, B::EagleCourse, {-10, 30}, 30, 32},
                   {"Eagle2", kEagle, B::EagleCourse, {20, 40}, 28, 38},
                   {"Eagle3", kEagle, B::EagleCourse, {0, 60}, 32, 44},
                   {"Eagle4", kEagle, B::EagleCourse, {35, 25}, 26, 30},
                   {"Eagle5", kEagle, B::EagleCourse, {-30, 50}, 30, 36},
                   {"Eagle6", kEagle, B::EagleCourse, {10, 40}, 30, 42},
                   {"Eagle7", kEagle, B::EagleCourse, {40, 60}, 26, 34},
                   {"Eagle8", kEagle, B::EagleCourse, {-25, 35}, 28, 40},
                   {"Eagle9", kEagle, B::EagleCourse, {20, 55}, 30, 46},
                   {"Eagle10", kEagle, B::EagleCourse, {-5, 45}, 24, 28},
               },
               {{-10, -30}, {15, -20}, {0, 0}},
               {}});
  // The lake, from the stand at (0, -60): ducks over the water, stags on the western shore.
  h.push_back({"Level3",
               {
                   {"Duck1", kDuck, B::DuckCourse, {0, 40}, 30, 8},
                   {"Duck2", kDuck, B::DuckCourse, {-10, 50}, 25, 11},
                   {"Duck3", kDuck, B::DuckCourse, {10, 35}, 35, 9},
                   {"Duck4", kDuck, B::DuckCourse, {5, 55}, 22, 14},
                   {"Duck5", kDuck, B::DuckCourse, {-15, 35}, 28, 7},
                   {"Duck6", kDuck, B::DuckCourse, {15, 50}, 32, 12},
                   {"Duck7", kDuck, B::DuckCourse, {0, 45}, 40, 16},
                   {"Duck8", kDuck, B::DuckCourse, {-5, 30}, 20, 10},
                   {"Duck9", kDuck, B::DuckCourse, {20, 40}, 26, 13},
                   {"Duck10", kDuck, B::DuckCourse, {-20, 55}, 24, 9},
                   {"Duck11", kDuck, B::DuckCourse, {10, 60}, 30, 18},
                   {"Duck12", kDuck, B::DuckCourse, {-8, 42}, 36, 15},
                   {"Stag1", kStag, B::StagWalker, {-50, 10}, 8},
                   {"Stag2", kStag, B::StagWalker, {-65, 25}, 8},
                   {"Stag3", kStag, B::StagGrazer, {-72, 30}, 8},
                   {"Stag4", kStag, B::StagWalker, {-75, 5}, 8},
                   {"Stag5", kStag, B::StagFleeing, {-60, 45}, 10},
                   {"Stag6", kStag, B::StagFleeing, {-85, 30}, 10},
                   {"Stag7", kStag, B::StagFleeing, {-75, 52}, 10},
               },
               {},
               {}});
  // The hills: wolves below their stand, boars below theirs, eagles over the northern lake.
  h.push_back({"Level4",
               {
                   {"wolf1", kWolf, B::WolfIdle, {-40, -20}},
                   {"wolf2", kWolf, B::WolfIdle, {-25, -10}},
                   {"wolf3", kWolf, B::WolfWalker, {-45, 5}, 10},
                   {"boar1", kBoar, B::BoarIdle, {55, -20}},
                   {"boar2", kBoar, B::BoarIdle, {40, -15}},
                   {"boar3", kBoar, B::BoarIdle, {62, -8}},
                   {"boar4", kBoar, B::BoarWalker, {72, -18}, 8},
                   {"boar5", kBoar, B::BoarWalker, {80, -5}, 8},
                   {"boar6", kBoar, B::BoarWalker, {65, 10}, 8},
                   {"boar7", kBoar, B::BoarWalker, {66, -28}, 8},
                   {"boar8", kBoar, B::BoarWalker, {85, -22}, 8},
                   {"eagle1", kEagle, B::EagleCourse, {-30, 110}, 24, 34},
                   {"eagle2", kEagle, B::EagleCourse, {0, 120}, 26, 40},
                   {"eagle3", kEagle, B::EagleCourse, {-15, 135}, 22, 46},
                   {"eagle4", kEagle, B::EagleCourse, {15, 105}, 24, 30},
                   {"eagle5", kEagle, B::EagleCourse, {-40, 130}, 22, 38},
                   {"eagle6", kEagle, B::EagleCourse, {-5, 100}, 26, 32},
                   {"eagle7", kEagle, B::EagleCourse, {20, 130}, 24, 44},
                   {"eagle8", kEagle, B::EagleCourse, {-25, 138}, 22, 50},
                   {"eagle9", kEagle, B::EagleCourse, {5, 145}, 24, 36},
                   {"eagle10", kEagle, B::EagleCourse, {-45, 115}, 20, 42},
                   {"eagle11", kEagle, B::EagleCourse, {10, 115}, 26, 48},
                   {"eagle12", kEagle, B::EagleCourse, {-20, 120}, 24, 30},
               },
               {},
               {}});
  // The parkland: stags in the big meadow between their two stands, rabbits at its north-western
  // edge between the rabbits' stands.
  h.push_back({"Level5",
               {
                   {"Stag1", kStag, B::StagGrazer, {-30, -35}, 8},
                   {"Stag2", kStag, B::StagGrazer, {-15, -30}, 8},
                   {"Stag3", kStag, B::StagWalker, {0, -15}, 8},
                   {"Stag4", kStag, B::StagWalker, {-20, -10}, 8},
                   {"Stag5", kStag, B::StagWalker, {10, 0}, 8},
                   {"Stag6", kStag, B::StagWalker, {-5, 10}, 8},
                   {"Stag7", kStag, B::StagFleeing, {20, -10}, 10},
                   {"Stag8", kStag, B::StagFleeing, {15, 15}, 10},
                   {"Stag9", kStag, B::StagFleeing, {30, 5}, 10},
                   {"Stag10", kStag, B::StagFleeing, {-10, 25}, 10},
                   {"Rabbit0", kRabbit, B::RabbitIdle, {0, 30}},
                   {"Rabbit1", kRabbit, B::RabbitIdle, {-55, 35}},
                   {"Rabbit2", kRabbit, B::RabbitIdle, {8, 34}},
                   {"Rabbit3", kRabbit, B::RabbitWalker, {-8, 26}, 6},
                   {"Rabbit4", kRabbit, B::RabbitWalker, {-48, 28}, 6},
                   {"Rabbit5", kRabbit, B::RabbitWalker, {25, 40}, 6},
                   {"Rabbit6", kRabbit, B::RabbitWalker, {35, 30}, 6},
                   {"Rabbit7", kRabbit, B::RabbitWalker, {15, 50}, 6},
                   {"Rabbit8", kRabbit, B::RabbitRunner, {20, 30}},
                   {"Rabbit9", kRabbit, B::RabbitRunner, {30, 45}},
                   {"Rabbit10", kRabbit, B::RabbitRunner, {10, 38}},
               },
               {{20, 30}, {35, 45}, {10, 45}},
               {}});
  // The snow valley: stags below their stand, wolves on the slope below theirs; bears and eagles
  // of the career in front of the stags' stand, waiting for their missions.
  h.push_back({"Level6",
               {
                   {"Stag1", kStag, B::StagSnow, {-20, -35}, 8},
                   {"Stag2", kStag, B::StagSnow, {-5, -30}, 8},
                   {"Stag3", kStag, B::StagSnow, {-25, -15}, 8},
                   {"Stag4", kStag, B::StagSnow, {5, -10}, 8},
                   {"Wolf1", kWolf, B::WolfWalker, {25, 45}, 10},
                   {"Wolf2", kWolf, B::WolfWalker, {15, 35}, 10},
                   {"Wolf3", kWolf, B::WolfWalker, {35, 60}, 10},
                   {"Wolf4", kWolf, B::WolfStalker, {10, 45}, 12},
                   {"Wolf5", kWolf, B::WolfStalker, {20, 70}, 12},
                   {"Wolf6", kWolf, B::WolfStalker, {0, 40}, 12},
                   {.group = "Bear1", .species = kBear, .brain = B::BearSnow,
                    .home = {-45, -30}, .roam = 10, .builtOff = true},
                   {.group = "Bear2", .species = kBear, .brain = B::BearSnow,
                    .home = {15, -35}, .roam = 10, .builtOff = true},
                   {.group = "Eagle1", .species = kEagle, .brain = B::EagleCourse,
                    .home = {-15, 10}, .roam = 26, .height = 32, .builtOff = true},
                   {.group = "Eagle2", .species = kEagle, .brain = B::EagleCourse,
                    .home = {5, 20}, .roam = 24, .height = 38, .builtOff = true},
                   {.group = "Eagle3", .species = kEagle, .brain = B::EagleCourse,
                    .home = {-30, 25}, .roam = 22, .height = 44, .builtOff = true},
                   {.group = "Eagle4", .species = kEagle, .brain = B::EagleCourse,
                    .home = {15, 0}, .roam = 24, .height = 30, .builtOff = true},
                   {.group = "Eagle5", .species = kEagle, .brain = B::EagleCourse,
                    .home = {-5, 35}, .roam = 26, .height = 40, .builtOff = true},
                   {.group = "Eagle6", .species = kEagle, .brain = B::EagleCourse,
                    .home = {-20, -5}, .roam = 22, .height = 36, .builtOff = true},
               },
               {},
               {}});
  // The dry grassland, from the stand at (0, -80): rabbits close, stags in the meadow, lions by the
  // waterhole and beyond.
  h.push_back({"Level8",
               {
                   {"Rabbit1", kRabbit, B::RabbitIdle, {-10, -40}},
                   {"Rabbit2", kRabbit, B::RabbitWalker, {12, -35}, 6},
                   {"Stag1", kStag, B::StagGrazer, {-15, -10}, 8},
                   {"Stag2", kStag, B::StagWalker, {15, 0}, 8},
                   {"Stag3", kStag, B::StagWalker, {-25, 20}, 8},
                   {"Stag4", kStag, B::StagFleeing, {5, 30}, 10},
                   {"Stag5", kStag, B::StagFleeing, {30, 20}, 10},
                   {"Stag6", kStag, B::StagFleeing, {-5, 45}, 10},
                   {"Lion1", kLion, B::Lion, {40, 55}, 12},
                   {"Lion2", kLion, B::Lion, {-40, 55}, 12},
                   {"Lion3", kLion, B::Lion, {60, 80}, 12},
               },
               {},
               {}});
  // The high snow country, from the stand at (10, -90): stags in the meadow, bears and lions
  // behind them.
  h.push_back({"Level9",
               {
                   {"Stag1", kStag, B::StagSnow, {0, -30}, 8},
                   {"Stag2", kStag, B::StagSnow, {20, -25}, 8},
                   {"Stag3", kStag, B::StagSnow, {-15, -15}, 8},
                   {"Stag4", kStag, B::StagSnow, {30, -5}, 8},
                   {"Stag5", kStag, B::StagSnow, {5, 5}, 8},
                   {"Stag6", kStag, B::StagSnow, {-25, 10}, 8},
                   {"Bear1", kBear, B::BearSnow, {-30, 30}, 10},
                   {"Bear2", kBear, B::BearSnow, {40, 35}, 10},
                   {"Bear3", kBear, B::BearSnow, {-10, 55}, 10},
                   {"Bear4", kBear, B::BearSnow, {25, 60}, 10},
                   {"Lion1", kLion, B::Lion, {-40, 50}, 12},
                   {"Lion2", kLion, B::Lion, {45, 55}, 12},
                   {"Lion3", kLion, B::Lion, {-15, 75}, 12},
                   {"Lion4", kLion, B::Lion, {20, 68}, 12},
               },
               {},
               {}});
  // Group names are unique within a level, and the patrol and chain points are named after them.
  // The name is also hashed into the angle of the first patrol point, so renaming a group turns
  // its ring, while Stag1 starts at the same angle in every level that has one. Homes also fix the
  // chains: wolfnight5 at (0, 40) facing a stand at (0, -90) gets its first attack point a quarter
  // of the way in, at (-7.5, 7.5), and its last at (-1, -77), 13 short of the stand.
  return h;
}

}  // namespace

// The entries come in the order MakeHerds adds them, which is not the level number: there is no
// Level7 entry, so index 6 is Level8 and index 7 is Level9. Code that wants a certain level should
// go by scene name through FindHuntHerds instead of counting. The elements are const, so a caller
// that needs to change a herd has to work on its own copy.
std::span<const HuntHerds> AllHuntHerds() {
  // A local static is built when control first gets here, and the language makes that safe when
  // several threads arrive at once. It also means that another static object whose constructor
  // asks for the herds finds them ready, whatever order the source files are initialised in. The
  // vector has to be static because the span owns nothing: over an ordinary local it would point
  // at freed storage as soon as the function returned. Being const, the vector cannot grow later
  // and move its entries away from pointers already given out.
  static const std::vector<HuntHerds> herds = MakeHerds();
  // The vector converts to a span, which is just a pointer and a length, so repeated calls copy no
  // rows.
  return herds;
}

// Gives the entry whose scene name matches exactly, including case: "Level4" is found, "level4" is
// not. The result points into the shared table, so the caller must not delete it, and two lookups
// of the same scene return the same address. The first call may also be the one that builds the
// whole table.
const HuntHerds* FindHuntHerds(std::string_view scene) {
  // The loop variable must stay a reference, since its address is returned; a copy would be gone
  // once the function ends. The first match wins, so a second entry for the same scene would never
  // be reached from here. With eight entries a plain walk is enough, and no index has to be kept
  // in step with the table.
  for (const HuntHerds& h : AllHuntHerds())
    if (h.scene == scene) return &h;
  // A scene without an entry ends here after being compared with all eight, as "Level7" or an
  // empty name does. Callers have to test for null before reading the animals.
  return nullptr;
}

}  // namespace scenes
