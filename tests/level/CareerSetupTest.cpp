// The career missions' set-ups: every mission of the ladder has its row with quarry enough for its
// target; a mission's row wins over a per-animal key left from an earlier hunt; a career key left
// over changes nothing in a hunt started from a per-animal ladder.
#include <gtest/gtest.h>

#include "level/CareerController.h"
#include "level/CareerProgress.h"
#include "level/LevelController.h"
#include "level/Level_Controller_Snow.h"
#include "level/SetupFixture.h"
#include "menus/CareerLadder.h"

namespace {

using engine::GameObject;
using testsupport::Names;
using testsupport::SetupFixture;
using Objects = std::map<std::string, GameObject*>;

TEST(CareerScenes, EveryMissionHasItsRowWithQuarryEnoughForItsTarget) {
  for (const level::CareerMission& m : level::CareerMissions()) {
    SCOPED_TRACE(m.key);
    const level::CareerScene* scene = level::FindCareerScene(m.scene);
    ASSERT_NE(scene, nullptr) << m.scene;
    const level::SetupRow* row = nullptr;
    for (const level::SetupRow& r : scene->rows)
      if (r.key == m.key) row = &r;
    ASSERT_NE(row, nullptr);
    int animals = 0;
    for (const level::ObjectRun& run : row->on) animals += run.to - run.from + 1;
    EXPECT_GE(animals, menus::CareerLevels()[std::size_t(m.number - 1)].target);
  }
}

// The career controller of a scene with its table's families, after the scene's own set-up.
CareerController& AddCareer(Objects& o, const std::string& scene, const std::vector<testsupport::Family>& families,
                            const std::vector<std::string>& stands) {
  auto& c = GameObject::Create("CareerController").AddComponent<CareerController>();
  c.scene = scene;
  for (const testsupport::Family& f : families) {
    CareerController::Family family{f.name, {}, f.first < 0 ? level::kLone : f.first};
    for (int n = f.first; n <= f.last; ++n)
      family.objects.emplace_back(o.at(n < 0 ? f.name : f.name + std::to_string(n)));
    c.families.push_back(std::move(family));
  }
  for (const std::string& s : stands) c.stands.emplace_back(s, o.at(s));
  c.player = o.at("Player");
  return c;
}

const std::vector<testsupport::Family> kForest{{"wolfnight", 1, 7}, {"boar", 1, 6}, {"bear", 1, 2}, {"lion", 1, 1},
                                                {"rocks", -1, -1}};
const testsupport::SetupScene kLevel1{
    kForest,
    {},
    [](Objects& o) {
      auto& lc = GameObject::Create("LevelController").AddComponent<LevelController>();
      SetupFixture::Fill(lc.wolfnight, o, "wolfnight");
      SetupFixture::Fill(lc.boar, o, "boar");
      lc.rocks = o.at("rocks");
      AddCareer(o, "Level1", kForest, {});
    }};

const std::vector<testsupport::Family> kSnow{{"Stag", 1, 4}, {"Wolf", 1, 6}, {"Bear", 1, 2}, {"Eagle", 1, 6}};
const testsupport::SetupScene kLevel6{
    kSnow,
    {"stagcampoint", "WolfCamPoint"},
    [](Objects& o) {
      auto& s = GameObject::Create("Snow").AddComponent<Level_Controller_Snow>();
      SetupFixture::Fill(s.Stag, o, "Stag");
      SetupFixture::Fill(s.Wolf, o, "Wolf");
      s.stagcampoint = o.at("stagcampoint");
      s.WolfCamPoint = o.at("WolfCamPoint");
      s.playerTransform = o.at("Player");
      AddCareer(o, "Level6", kSnow, {"stagcampoint", "WolfCamPoint"});
    }};

struct CareerCase {
  const testsupport::SetupScene* scene;
  int mission;  // what the career ladder wrote; 0 after a per-animal level button
  std::vector<std::string_view> keys;
  const char* lastOn;
  const char* lastOff;
  const char* stand;
};

TEST(CareerController, TheMissionStartedFromTheLadderDecides) {
  const CareerCase cases[] = {
      // A boar key left from a per-animal hunt: the bear mission still shows only its bear.
      {&kLevel1, 1, {"BearLevel1", "Boarlevel3"}, "bear1", "wolfnight1-7 boar1-6 bear2 lion1 rocks", ""},
      {&kLevel1, 7, {"WolflevelNight"}, "wolfnight1-3", "wolfnight4-7 boar1-6 bear1-2 lion1", ""},
      {&kLevel1, 17, {"Lion_NightLevel1"}, "lion1", "wolfnight1-7 boar1-6 bear1-2", ""},
      // A career key left over in a hunt from the boar ladder, or from a mission of another scene.
      {&kLevel1, 0, {"BearLevel1", "Boarlevel3"}, "boar1-3", "wolfnight1-7 boar4-6 rocks", ""},
      {&kLevel1, 3, {"BearLevel1"}, "", "", ""},
      // In the snow the mission's row also puts the player on its stand, over a stale stag key's.
      {&kLevel6, 5, {"Bearlevel2", "Wolflevel5"}, "Bear1-2", "Stag1-4 Wolf1-6 Eagle1-6", "stagcampoint"},
      {&kLevel6, 13, {"Wolflevel2", "Staglevel1"}, "Wolf1-3", "Stag1-4 Wolf4-6 Bear1-2 Eagle1-6", "WolfCamPoint"},
  };
  for (const CareerCase& c : cases) {
    SCOPED_TRACE(c.mission);
    for (const bool authoredOn : {true, false}) {
      level::CareerPlay::mission = c.mission;
      SetupFixture f;
      f.Run(*c.scene, authoredOn, c.keys);
      std::set<std::string> expected = authoredOn ? f.All() : Names(c.lastOn);
      if (authoredOn)
        for (const std::string& n : Names(c.lastOff)) expected.erase(n);
      EXPECT_EQ(f.Active(), expected) << (authoredOn ? "authored on" : "authored off");
      EXPECT_EQ(f.PlayerStand(), c.stand);
    }
  }
  level::CareerPlay::ResetStatics();
}

}  // namespace
