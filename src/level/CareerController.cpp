/*
 * Turns the career ladder's chosen mission into the state of a hunt scene. A fixed table holds
 * each scene's rows, keyed by mission, and two lookups tell which table a scene has and whether
 * the current mission is played there. Start asks both once, keeps the answers in table_ and
 * playing_, and hands the rows, the scene's objects and a look callback to level::ApplyRows. OnGUI
 * relies on those two fields, so it draws nothing when no mission of this scene is on.
 * CareerPlay::mission has to be set before Start, which does not look at it again.
 */
#include "level/CareerController.h"

#include "level/CareerProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace engine;
using level::CareerScene;
using level::SetupLook;

namespace level {

// A row reads: key, look, stand name, runs of numbered objects to switch on, runs to switch off.
// Within a scene each row names the same animals, on or off, so none keeps the state an earlier
// set-up gave it. "Staglevel3" shows stags 3 to 6 and therefore also hides stags 1 to 2, the lions
// and the rabbits. An animal added to a scene needs a place in all of that scene's rows.
std::span<const CareerScene> CareerScenes() {
  constexpr SetupLook D = SetupLook::Day, N = SetupLook::Night, U = SetupLook::Untouched;
  // Built on the first call and kept until the program ends, so the returned span and the pointers
  // FindCareerScene takes from it stay valid. The keys repeat those of CareerMissions() letter for
  // letter; "DuckLevel1" here and the duck ladder's "Ducklevel1" differ by one capital.
  static const std::vector<CareerScene> kScenes = {
      // The night forest: the first bear by day (clear, without the night's fog); wolves, bears and
      // a lion by night.
      {"Level1",
       {
           {"WolflevelNight", N, {}, {{"wolfnight", 1, 3}},
            {{"wolfnight", 4, 7}, {"boar", 1, 6}, {"bear", 1, 2}, {"lion", 1, 1}}},
           {"BearLevel1", D, {}, {{"bear", 1, 1}},
            {{"wolfnight", 1, 7}, {"boar", 1, 6}, {"bear", 2, 2}, {"lion", 1, 1}}},
           {"Bear_NightLevel1", N, {}, {{"bear", 1, 2}}, {{"wolfnight", 1, 7}, {"boar", 1, 6}, {"lion", 1, 1}}},
           {"Lion_NightLevel1", N, {}, {{"lion", 1, 1}}, {{"wolfnight", 1, 7}, {"boar", 1, 6}, {"bear", 1, 2}}},
       },
       {{{{"WolflevelNight"}, {"Bear_NightLevel1"}, {"Lion_NightLevel1"}}}},
       false,
       {},
       {}},
      // The lake: a duck by day, stags and ducks by night ("Ducklevel1Night" has its goggles from the
      // lake's own set-up).
      {"Level3",
       {
           {"DuckLevel1", D, {}, {{"Duck", 1, 2}}, {{"Duck", 3, 12}, {"Stag", 1, 7}}},
           {"Staglevel1Night", N, {}, {{"Stag", 1, 5}}, {{"Duck", 1, 12}, {"Stag", 6, 7}}},
           {"Ducklevel1Night", N, {}, {{"Duck", 1, 6}}, {{"Duck", 7, 12}, {"Stag", 1, 7}}},
       },
       {{{{"Staglevel1Night"}}}},
       true,
       "DuckTree",
       "StagTree"},
      // The snow valley: wolves from the wolves' stand, bears and eagles from the stags'.
      {"Level6",
       {
           {"Wolflevel1", U, "WolfCamPoint", {{"Wolf", 1, 2}},
            {{"Wolf", 3, 6}, {"Stag", 1, 4}, {"Bear", 1, 2}, {"Eagle", 1, 6}}},
           {"Wolflevel2", U, "WolfCamPoint", {{"Wolf", 1, 3}},
            {{"Wolf", 4, 6}, {"Stag", 1, 4}, {"Bear", 1, 2}, {"Eagle", 1, 6}}},
           {"Bearlevel2", U, "stagcampoint", {{"Bear", 1, 2}}, {{"Wolf", 1, 6}, {"Stag", 1, 4}, {"Eagle", 1, 6}}},
           {"Eaglelevel2", U, "stagcampoint", {{"Eagle", 1, 2}},
            {{"Wolf", 1, 6}, {"Stag", 1, 4}, {"Bear", 1, 2}, {"Eagle", 3, 6}}},
           {"Eaglelevel4", U, "stagcampoint", {{"Eagle", 1, 6}}, {{"Wolf", 1, 6}, {"Stag", 1, 4}, {"Bear", 1, 2}}},
       },
       {},
       false,
       {},
       {}},
      // The dry grassland, a career scene of its own: rabbits close by, stags in the meadow, lions
      // beyond.
      {"Level8",
       {
           {"Staglevel1", U, {}, {{"Stag", 1, 2}}, {{"Stag", 3, 6}, {"Lion", 1, 3}, {"Rabbit", 1, 2}}},
           {"Staglevel2", U, {}, {{"Stag", 1, 3}}, {{"Stag", 4, 6}, {"Lion", 1, 3}, {"Rabbit", 1, 2}}},
           {"Staglevel3", U, {}, {{"Stag", 3, 6}}, {{"Stag", 1, 2}, {"Lion", 1, 3}, {"Rabbit", 1, 2}}},
           {"Staglevel4", U, {}, {{"Stag", 1, 6}}, {{"Lion", 1, 3}, {"Rabbit", 1, 2}}},
           {"Lionlevel1", U, {}, {{"Lion", 1, 1}}, {{"Stag", 1, 6}, {"Lion", 2, 3}, {"Rabbit", 1, 2}}},
           {"Lionlevel2", U, {}, {{"Lion", 1, 3}}, {{"Stag", 1, 6}, {"Rabbit", 1, 2}}},
           {"RabbitLevel1", U, {}, {{"Rabbit", 1, 2}}, {{"Stag", 1, 6}, {"Lion", 1, 3}}},
       },
       {},
       false,
       {},
       {}},
      // The high snow country: stags, bears and lions, two or four of them to hunt.
      {"Level9",
       {
           {"Stag_Snow_Level1", U, {}, {{"Stag", 1, 3}}, {{"Stag", 4, 6}, {"Bear", 1, 4}, {"Lion", 1, 4}}},
           {"Stag_Snow_Level2", U, {}, {{"Stag", 1, 6}}, {{"Bear", 1, 4}, {"Lion", 1, 4}}},
           {"Bear_Snow_Level1", U, {}, {{"Bear", 1, 2}}, {{"Stag", 1, 6}, {"Bear", 3, 4}, {"Lion", 1, 4}}},
           {"Bear_Snow_Level2", U, {}, {{"Bear", 1, 4}}, {{"Stag", 1, 6}, {"Lion", 1, 4}}},
           {"Lion_Snow_Level1", U, {}, {{"Lion", 1, 2}}, {{"Stag", 1, 6}, {"Bear", 1, 4}, {"Lion", 3, 4}}},
           {"Lion_Snow_Level2", U, {}, {{"Lion", 1, 4}}, {{"Stag", 1, 6}, {"Bear", 1, 4}}},
       },
       {},
       false,
       {},
       {}},
  };
  return kScenes;
}

// Linear search by exact name. Null means that the scene has no career table, and callers must
// test for it.
const CareerScene* FindCareerScene(std::string_view scene) {
  for (const CareerScene& s : CareerScenes())
    if (s.scene == scene) return &s;
  return nullptr;
}

bool CareerMissionIn(std::string_view scene) {
  const int n = CareerPlay::mission;
  const auto missions = CareerMissions();
  // Missions count from 1 and the list from 0: mission 4 reads entry 3, which is played in
  // "Level6". The range test stands first so that 0, left by a per-animal level button, is refused
  // before it could become index -1.
  return n >= 1 && n <= int(missions.size()) && missions[std::size_t(n - 1)].scene == scene;
}

}  // namespace level

void CareerController::Start() {
  table_ = level::FindCareerScene(scene);
  if (!table_) {
    LOG_WARN("LEVEL: '{}' knows no career missions of '{}'", gameObject().name(), scene);
    return;
  }
  // Stays false on the early return above too, which is what keeps OnGUI quiet in both cases.
  playing_ = level::CareerMissionIn(scene);
  if (!playing_) return;
  // The scene's fields are repacked into the lists ApplyRows takes. The first number travels along
  // because rows name objects by number, not by index: with first at 1, objects[0] is number 1.
  std::vector<level::ObjectFamily> found;
  for (Family& f : families) found.push_back({f.family, f.objects, f.first});
  std::vector<level::NamedStand> standPoints;
  for (const auto& [name, point] : stands) standPoints.push_back({name, level::TransformOf(point)});
  // Filled by position, so the order counts: skies, fog switch, light, the day and night scenery
  // objects, then their names in the same order. Only the "Level3" table sets the fog switch and
  // the names.
  const level::SceneLook look{skyboxday, skyboxnight,  table_->fog,           mainlight, dayScenery,
                              nightScenery, table_->dayScenery, table_->nightScenery};
  const std::string owner = gameObject().name();
  // The rows form one chain, passed as a span of length 1. The callback captures look and owner by
  // reference, so it may be called only while Start is still running.
  level::ApplyRows(std::span(&table_->rows, 1), {owner, found, standPoints, level::TransformOf(player),
                            [&](SetupLook l) { level::ApplyLook(l, look, owner); }});
}

void CareerController::OnGUI() {
  // "Level6", "Level8" and "Level9" list no goggles blocks, so their missions end here.
  if (!playing_ || !table_ || table_->goggles.empty()) return;
  // The address of nightmode is passed, so a change made to it there lasts from one GUI call to
  // the next.
  level::GogglesPass(originalWidth, originalHeight, scale, table_->goggles,
                     {nightstyle, textstyle, nightvision, nightvision1, &nightmode});
}
