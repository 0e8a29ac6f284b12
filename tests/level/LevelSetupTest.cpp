// The scene-keyed set-ups and herd placements as tables: every key alone, the first key of a chain
// winning, a stale key of another chain overridden, no key (the scene stays as built), and the
// stands the player is moved to.
#include <gtest/gtest.h>

#include "level/DuckLevelController.h"
#include "level/LevelController.h"
#include "level/Level_2_Controller.h"
#include "level/Level_Controller_Snow.h"
#include "level/StagInstantiate.h"
#include "level/WolfInstantiate.h"
#include "level/SetupFixture.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Time.h"

namespace {

using engine::GameObject;
using testsupport::Names;
using testsupport::SetupFixture;
using Objects = std::map<std::string, GameObject*>;

// Checks, scene by scene, which animals and props a set-up component switches on or off for the
// stored selection keys, and where it puts the player. A SetupScene lists the objects and stands
// and wires them into the component; a SetupCase gives the keys and the expected result; Check
// runs the pair through a fresh SetupFixture twice. Later tests reuse the same scenes with a
// changed wiring step to look at sky, ambient light, fog, and references left unset. Engine, log
// and render settings are reached through static calls, so one fixture must end before another
// starts.
struct SetupCase {
  std::vector<std::string_view> keys;  // at 1 (or "Key=value")
  const char* lastOn;                  // objects whose last switch is on
  const char* lastOff;                 // objects whose last switch is off
  const char* stand;                   // where the player ends; "" he stays
};

// Labels a case in a failure message, such as "Staglevel1 + Wolflevel7". The text starts out empty
// when there are keys, which is how the first one goes without a separator.
std::string Keys(const std::vector<std::string_view>& keys) {
  std::string out = keys.empty() ? "no key" : "";
  for (std::string_view k : keys) out += std::string(out.empty() ? "" : " + ") + std::string(k);
  return out;
}

// Each case is run twice: with the scene authored all on (only the switches off show) and all off
// (only the switches on show).
// One engine at a time: the first fixture ends before the second starts.
void Check(const testsupport::SetupScene& scene, const SetupCase& c) {
  {
    // The inner block destroys this fixture, and its engine with it, before the second one is
    // made.
    SetupFixture on;
    on.Run(scene, true, c.keys);
    // Starts from the full set and removes what the row switches off, so an object the row does
    // not mention must still be on.
    std::set<std::string> expected = on.All();
    for (const std::string& n : Names(c.lastOff)) expected.erase(n);
    EXPECT_EQ(on.Active(), expected) << "authored on";
    EXPECT_EQ(on.PlayerStand(), c.stand);
  }
  SetupFixture off;
  off.Run(scene, false, c.keys);
  // With the scene authored off, the active set must equal lastOn exactly. An object in neither
  // list therefore has to keep its authored state in both runs, which is how "left alone" is told
  // apart from "switched".
  EXPECT_EQ(off.Active(), Names(c.lastOn)) << "authored off";
  EXPECT_EQ(off.PlayerStand(), c.stand);
}

// An entry gives a name with its first and last number; -1, -1 marks a single object without a
// number. The second list holds the stands, and is empty because this scene does not move the
// player.
const testsupport::SetupScene kLevel1{
    {{"wolfnight", 1, 7}, {"boar", 1, 6}, {"rocks", -1, -1}},
    {},
    [](Objects& o) {
      auto& c = GameObject::Create("LevelController").AddComponent<LevelController>();
      SetupFixture::Fill(c.wolfnight, o, "wolfnight");
      SetupFixture::Fill(c.boar, o, "boar");
      // A map's at() throws for an unknown name, so a misspelt object stops the test instead of
      // leaving the reference null.
      c.rocks = o.at("rocks");
    }};

TEST(LevelControllerRows, SwitchTheNightForest) {
  // A key counts when it holds 1: "Wolflevel3=2" must leave the scene as built. The order of keys
  // within a case is not the order they are tested in, as Wolflevel3 wins although Wolflevel8 is
  // listed first.
  const SetupCase cases[] = {SetupCase{{}, "", "", ""}, SetupCase{{"Wolflevel3=2"}, "", "", ""},
                             SetupCase{{"Wolflevel3"}, "wolfnight1-2", "wolfnight3-7 boar1-6 rocks", ""},
                             SetupCase{{"Wolflevel4"}, "wolfnight1-4", "wolfnight5-7 boar1-6 rocks", ""},
                             SetupCase{{"Wolflevel6"}, "wolfnight1-6", "wolfnight7 boar1-6 rocks", ""},
                             SetupCase{{"Wolflevel8"}, "wolfnight1-7", "boar1-6 rocks", ""},
                             SetupCase{{"Boarlevel3"}, "boar1-3", "wolfnight1-7 boar4-6 rocks", ""},
                             SetupCase{{"Boarlevel5"}, "boar1-4", "wolfnight1-7 boar5-6 rocks", ""},
                             SetupCase{{"Boarlevel6"}, "boar1-5", "wolfnight1-7 boar6 rocks", ""},
                             SetupCase{{"Boarlevel7"}, "boar1-6", "wolfnight1-7 rocks", ""},
                             // The first key of a chain wins; a stale wolf key loses to the boar chain.
                             SetupCase{{"Wolflevel8", "Wolflevel3"}, "wolfnight1-2", "wolfnight3-7 boar1-6 rocks", ""},
                             SetupCase{{"Wolflevel4", "Boarlevel3"}, "boar1-3", "wolfnight1-7 boar4-6 rocks", ""}};
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(Keys(c.keys));
    Check(kLevel1, c);
  }
}

const testsupport::SetupScene kLevel2{
    {{"Rabbit", 1, 8}, {"Eagle", 1, 10}},
    {},
    [](Objects& o) {
      auto& c = GameObject::Create("Level_2_Controller").AddComponent<Level_2_Controller>();
      SetupFixture::Fill(c.Rabbit, o, "Rabbit");
      SetupFixture::Fill(c.Eagle, o, "Eagle");
    }};

TEST(Level2Rows, SwitchTheNightMeadows) {
  // The number in a key is not a head count: Eaglelevel6 leaves seven eagles and Eaglelevel8 ten.
  // The sets also have gaps, as with RabbitLevel5, which keeps rabbits 1 to 3, 6 and 8, so a row
  // cannot be replaced by a simple upper bound.
  const SetupCase cases[] = {
      SetupCase{{}, "", "", ""},
      SetupCase{{"RabbitLevel3"}, "Rabbit1-3", "Rabbit4-8 Eagle1-10", ""},
      SetupCase{{"RabbitLevel5"}, "Rabbit1-3 Rabbit6 Rabbit8", "Rabbit4-5 Rabbit7 Eagle1-10", ""},
      SetupCase{{"RabbitLevel8"}, "Rabbit1-8", "Eagle1-10", ""},
      SetupCase{{"Eaglelevel5"}, "Eagle1-2 Eagle5 Eagle7 Eagle9", "Rabbit1-8 Eagle3-4 Eagle6 Eagle8 Eagle10", ""},
      SetupCase{{"Eaglelevel6"}, "Eagle2-3 Eagle5-7 Eagle9-10", "Rabbit1-8 Eagle1 Eagle4 Eagle8", ""},
      SetupCase{{"Eaglelevel8"}, "Eagle1-10", "Rabbit1-8", ""},
      SetupCase{{"RabbitLevel8", "RabbitLevel3"}, "Rabbit1-3", "Rabbit4-8 Eagle1-10", ""},
      SetupCase{{"RabbitLevel8", "Eaglelevel5"},
                "Eagle1-2 Eagle5 Eagle7 Eagle9",
                "Rabbit1-8 Eagle3-4 Eagle6 Eagle8 Eagle10",
                ""}};
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(Keys(c.keys));
    Check(kLevel2, c);
  }
}

// The light and the two tree groups are switched along with the animals, so they take part in the
// on and off lists like the herds.
const testsupport::SetupScene kLevel3{
    {{"Duck", 1, 12}, {"Stag", 1, 7}, {"mainlight", -1, -1}, {"DuckTree", -1, -1}, {"StagTree", -1, -1}},
    {},
    [](Objects& o) {
      auto& c = GameObject::Create("DuckLevelController").AddComponent<DuckLevelController>();
      SetupFixture::Fill(c.Duck, o, "Duck");
      SetupFixture::Fill(c.Stag, o, "Stag");
      c.mainlight = o.at("mainlight");
      c.DuckTree = o.at("DuckTree");
      c.StagTree = o.at("StagTree");
    }};

// A day row lights the main light and the duck trees; a night row the stag trees and leaves the
// light as it was.
constexpr const char* kDayOn = " mainlight DuckTree";
// The leading space keeps the names apart when Join appends this to a herd list: "Duck4-12
// Stag1-7" becomes "Duck4-12 Stag1-7 StagTree".
constexpr const char* kDayOff = " StagTree";
constexpr const char* kNightOn = " StagTree";
// The main light is in neither night list, so Check requires it to stay on when authored on and
// off when authored off.
constexpr const char* kNightOff = " DuckTree";

std::string Join(const char* a, const char* b) { return std::string(a) + b; }
// Owns its lists as strings because they are joined at run time; the plain pointers of SetupCase
// would outlive the temporary results of Join.
struct DuckCase {
  std::vector<std::string_view> keys;
  std::string lastOn, lastOff;
};

TEST(DuckLevelRows, SwitchTheLake) {
  // Key names are case-sensitive: "DuckLevel1" arranges nothing, while "Ducklevel1" brings out
  // three ducks by day.
  const DuckCase cases[] = {
      DuckCase{{}, "", ""},
      // The career's keys arrange nothing here.
      DuckCase{{"DuckLevel1", "Ducklevel1Night", "Staglevel1Night"}, "", ""},
      DuckCase{{"Ducklevel1"}, Join("Duck1-3", kDayOn), Join("Duck4-12 Stag1-7", kDayOff)},
      DuckCase{{"Ducklevel2"}, Join("Duck1-4", kDayOn), Join("Duck5-12 Stag1-7", kDayOff)},
      DuckCase{{"Ducklevel3"}, Join("Duck1-6", kDayOn), Join("Duck7-12 Stag1-7", kDayOff)},
      DuckCase{{"Ducklevel4"}, Join("Duck1-4", kNightOn), Join("Duck5-12 Stag1-7", kNightOff)},
      DuckCase{{"Ducklevel5"}, Join("Duck1-3 Duck10-12", kNightOn), Join("Duck4-9 Stag1-7", kNightOff)},
      DuckCase{{"Ducklevel6"}, Join("Duck1-6 Duck9-12", kDayOn), Join("Duck7-8 Stag1-7", kDayOff)},
      DuckCase{{"Ducklevel7"}, Join("Duck3-10", kNightOn), Join("Duck1-2 Duck11-12 Stag1-7", kNightOff)},
      DuckCase{{"Ducklevel8"}, Join("Duck1-12", kNightOn), Join("Stag1-7", kNightOff)},
      DuckCase{{"Staglevel2"}, Join("Stag1-4", kNightOn), Join("Duck1-12 Stag5-7", kNightOff)},
      DuckCase{{"Staglevel5"}, Join("Stag1-5", kNightOn), Join("Duck1-12 Stag6-7", kNightOff)},
      DuckCase{{"Staglevel8"}, Join("Stag1-7", kNightOn), Join("Duck1-12", kNightOff)},
      // A day duck row first, then the stag row by night: the night look wins, the light stays on.
      DuckCase{{"Ducklevel1", "Staglevel2"}, Join("Stag1-4 mainlight", kNightOn), Join("Duck1-12 Stag5-7", kNightOff)}};
  for (const DuckCase& c : cases) {
    SCOPED_TRACE(Keys(c.keys));
    // The c_str() pointers stay valid during the call because the strings belong to the cases
    // array, which outlives the loop.
    Check(kLevel3, {c.keys, c.lastOn.c_str(), c.lastOff.c_str(), ""});
  }
}

const testsupport::SetupScene kLevel6{
    {{"Stag", 1, 4}, {"Wolf", 1, 6}},
    {"stagcampoint", "WolfCamPoint"},
    [](Objects& o) {
      auto& c = GameObject::Create("Level_Controller_Snow").AddComponent<Level_Controller_Snow>();
      SetupFixture::Fill(c.Stag, o, "Stag");
      SetupFixture::Fill(c.Wolf, o, "Wolf");
      c.stagcampoint = o.at("stagcampoint");
      c.WolfCamPoint = o.at("WolfCamPoint");
      // The player is not among the objects or stands listed above; the fixture puts it in the map
      // under this name.
      c.playerTransform = o.at("Player");
    }};

TEST(SnowRows, SwitchTheSnowValleyAndMoveThePlayer) {
  // Rows run in a fixed order, so with Staglevel1 and Wolflevel7 both at 1 the wolf row undoes the
  // stags and also moves the player on from stagcampoint to WolfCamPoint. Wolflevel5 skips the
  // fifth wolf, leaving 1 to 4 and 6.
  const SetupCase cases[] = {SetupCase{{}, "", "", ""},
                             SetupCase{{"Staglevel1"}, "Stag1-2", "Stag3-4 Wolf1-6", "stagcampoint"},
                             SetupCase{{"Staglevel6"}, "Stag1-4", "Wolf1-6", "stagcampoint"},
                             SetupCase{{"Wolflevel5"}, "Wolf1-4 Wolf6", "Stag1-4 Wolf5", "WolfCamPoint"},
                             SetupCase{{"Wolflevel7"}, "Wolf1-6", "Stag1-4", "WolfCamPoint"},
                             // No chains: every row whose key holds is applied, the last wins.
                             SetupCase{{"Staglevel1", "Staglevel6"}, "Stag1-4", "Wolf1-6", "stagcampoint"},
                             SetupCase{{"Staglevel1", "Wolflevel7"}, "Wolf1-6", "Stag1-4", "WolfCamPoint"}};
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(Keys(c.keys));
    Check(kLevel6, c);
  }
}

// This scene has several stands for one kind of animal, so the cases check the stand as well as
// the herd: Eaglelevel2 ends at eagle1campoint, Eaglelevel3 at eagle1campoint2.
const testsupport::SetupScene kLevel4{
    {{"wolf", 1, 3}, {"boar", 1, 8}, {"eagle", 1, 12}},
    {"wolfcampoint", "BoarCamPoint1", "BoarCamPoint2", "eagle1campoint", "eagle1campoint2"},
    [](Objects& o) {
      auto& c = GameObject::Create("WolfInstantiate").AddComponent<WolfInstantiate>();
      SetupFixture::Fill(c.wolf, o, "wolf");
      SetupFixture::Fill(c.boar, o, "boar");
      SetupFixture::Fill(c.eagle, o, "eagle");
      c.wolfcampoint = o.at("wolfcampoint");
      c.BoarCamPoint1 = o.at("BoarCamPoint1");
      c.BoarCamPoint2 = o.at("BoarCamPoint2");
      c.eagle1campoint = o.at("eagle1campoint");
      c.eagle1campoint2 = o.at("eagle1campoint2");
      c.player = o.at("Player");
    }};

TEST(WolfInstantiateRows, PlaceTheHillHerds) {
  // Within one animal's keys the first tested wins, so Boarlevel1 beats Boarlevel8. Between
  // animals the later chain wins, so Eaglelevel2 with a stale Wolflevel2 switches all the wolves
  // off and takes the player to the eagles' stand. Eaglelevel1 picks from both ends of the herd: 1
  // and 2, 11 and 12.
  const SetupCase cases[] = {
      SetupCase{{}, "", "", ""},
      SetupCase{{"Wolflevel1"}, "wolf1-2", "wolf3 boar1-8 eagle1-12", "wolfcampoint"},
      SetupCase{{"Wolflevel2"}, "wolf1-3", "boar1-8 eagle1-12", "wolfcampoint"},
      SetupCase{{"Boarlevel1"}, "boar1-2", "wolf1-3 boar3-8 eagle1-12", "BoarCamPoint1"},
      SetupCase{{"Boarlevel2"}, "boar1-3", "wolf1-3 boar4-8 eagle1-12", "BoarCamPoint1"},
      SetupCase{{"Boarlevel4"}, "boar1-5", "wolf1-3 boar6-8 eagle1-12", "BoarCamPoint1"},
      SetupCase{{"Boarlevel8"}, "boar1-8", "wolf1-3 eagle1-12", "BoarCamPoint1"},
      SetupCase{{"Eaglelevel1"}, "eagle1-2 eagle11-12", "wolf1-3 boar1-8 eagle3-10", "eagle1campoint"},
      SetupCase{{"Eaglelevel2"}, "eagle1-4", "wolf1-3 boar1-8 eagle5-12", "eagle1campoint"},
      SetupCase{{"Eaglelevel3"}, "eagle6-11", "wolf1-3 boar1-8 eagle1-5 eagle12", "eagle1campoint2"},
      SetupCase{{"Eaglelevel4"}, "eagle1-3 eagle8-12", "wolf1-3 boar1-8 eagle4-7", "eagle1campoint2"},
      SetupCase{{"Eaglelevel7"}, "eagle1-12", "wolf1-3 boar1-8", "eagle1campoint2"},
      SetupCase{{"Boarlevel8", "Boarlevel1"}, "boar1-2", "wolf1-3 boar3-8 eagle1-12", "BoarCamPoint1"},
      SetupCase{{"Wolflevel2", "Eaglelevel2"}, "eagle1-4", "wolf1-3 boar1-8 eagle5-12", "eagle1campoint"}};
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(Keys(c.keys));
    Check(kLevel4, c);
  }
}

const testsupport::SetupScene kLevel5{
    {{"Stag", 1, 10}, {"Rabbit", 0, 10}},
    {"campoint1", "campoint2", "Rabbitcampoint", "Rabbitcampoint2"},
    [](Objects& o) {
      auto& c = GameObject::Create("StagInstantiate").AddComponent<StagInstantiate>();
      SetupFixture::Fill(c.Stag, o, "Stag");
      // The rabbits are numbered from 0, so Fill is told where to start; 0 to 10 makes eleven of
      // them, against ten stags numbered from 1.
      SetupFixture::Fill(c.Rabbit, o, "Rabbit", 0);
      c.campoint1 = o.at("campoint1");
      c.campoint2 = o.at("campoint2");
      c.Rabbitcampoint = o.at("Rabbitcampoint");
      c.Rabbitcampoint2 = o.at("Rabbitcampoint2");
      c.player = o.at("Player");
    }};

TEST(StagInstantiateRows, PlaceTheParklandHerds) {
  // The stand belongs to the row, not to the animal: Staglevel4 uses campoint1 and Staglevel7
  // campoint2. When two stag keys hold, the later row decides, so Staglevel3 with Staglevel4 gives
  // the eight stags of Staglevel4, unlike the chains where the first key wins.
  const SetupCase cases[] = {
      SetupCase{{}, "", "", ""}, SetupCase{{"Staglevel3"}, "Stag1-2", "Stag3-10 Rabbit0-10", "campoint1"},
      SetupCase{{"Staglevel4"}, "Stag1-6 Stag8 Stag10", "Stag7 Stag9 Rabbit0-10", "campoint1"},
      SetupCase{{"Staglevel7"}, "Stag1-8", "Stag9-10 Rabbit0-10", "campoint2"},
      SetupCase{{"RabbitLevel1"}, "Rabbit0-1", "Stag1-10 Rabbit2-10", "Rabbitcampoint"},
      SetupCase{{"RabbitLevel2"}, "Rabbit0 Rabbit4-7", "Stag1-10 Rabbit1-3 Rabbit8-10", "Rabbitcampoint2"},
      SetupCase{{"RabbitLevel4"}, "Rabbit0-4", "Stag1-10 Rabbit5-10", "Rabbitcampoint"},
      SetupCase{{"RabbitLevel6"}, "Rabbit2-10", "Stag1-10 Rabbit0-1", "Rabbitcampoint2"},
      SetupCase{{"RabbitLevel7"}, "Rabbit0-10", "Stag1-10", "Rabbitcampoint2"},
      // Every row whose key holds is applied in turn: the rabbits' row comes last.
      SetupCase{{"Staglevel7", "RabbitLevel1"}, "Rabbit0-1", "Stag1-10 Rabbit2-10", "Rabbitcampoint"},
      SetupCase{{"Staglevel3", "Staglevel4"}, "Stag1-6 Stag8 Stag10", "Stag7 Stag9 Rabbit0-10", "campoint1"}};
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(Keys(c.keys));
    Check(kLevel5, c);
  }
}

TEST(StagInstantiate, RestartsTimeAndLogsTheFirstStagKey) {
  SetupFixture f;
  // The value 7 instead of the usual 1 makes the logged figure recognisable in the search below.
  f.Run(kLevel5, true, {"Staglevel1=7"});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::Log::Contains("7"));
}

// The look of a row: night rows set the night sky and ambient; the duck rows also switch the fog.
TEST(SetupLooks, NightAndDayRowsSetSkyAmbientAndFog) {
  struct LookCase {
    // Points at one of the shared scene constants; the loop copies it before changing the wiring,
    // so the other tests keep theirs.
    const testsupport::SetupScene* scene;
    const char* key;
    bool night;
    bool fogAfter;  // authored on
  };
  // The fog starts on in each case, so true means kept or switched on again and false means a row
  // really turned it off, as the night row Staglevel5 does at the lake.
  const LookCase cases[] = {{&kLevel1, "Boarlevel5", true, true},  // fog untouched
                            {&kLevel2, "Eaglelevel8", true, true},
                            {&kLevel3, "Ducklevel2", false, true},
                            {&kLevel3, "Staglevel5", true, false}};
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.key);
    testsupport::SetupScene scene = *c.scene;
    // Two separate materials are enough, because the check below compares pointers, not contents.
    auto day = std::make_shared<engine::Material>(), night = std::make_shared<engine::Material>();
    // The original wiring is captured by value under its own name, so the replacement can call it
    // first and then add the skies to the component it has just created.
    scene.wire = [&, wire = c.scene->wire](Objects& o) {
      engine::RenderSettings::current().fog = true;
      wire(o);
      engine::Engine& e = engine::Engine::current();
      // A scene holds just one of these components, so the searches for the other two come back
      // null and are skipped.
      if (auto* lc = e.FindObjectOfType<LevelController>()) lc->skyboxday = day, lc->skyboxnight = night;
      if (auto* l2 = e.FindObjectOfType<Level_2_Controller>()) l2->skyboxnight = night;
      if (auto* dc = e.FindObjectOfType<DuckLevelController>()) dc->skyboxday = day, dc->skyboxnight = night;
    };
    // Declared after the materials and the scene that the wiring refers to, so it is destroyed
    // before them.
    SetupFixture f;
    f.Run(scene, true, {c.key});
    const engine::RenderSettings& rs = engine::RenderSettings::current();
    EXPECT_EQ(rs.skybox, c.night ? night : day);
    // Ambient light follows the same choice as the sky, so a row that set one without the other
    // would fail here.
    EXPECT_EQ(rs.ambientLight, c.night ? level::kNightAmbient : level::kDayAmbient);
    EXPECT_EQ(rs.fog, c.fogAfter);
  }
}

TEST(SetupRows, MissingReferencesAreNamedAndTheRestIsApplied) {
  testsupport::SetupScene scene = kLevel1;
  // Fills the boars and nothing else, leaving the wolves, the rocks and the night sky without a
  // reference.
  scene.wire = [](Objects& o) {
    auto& c = GameObject::Create("LevelController").AddComponent<LevelController>();
    SetupFixture::Fill(c.boar, o, "boar");
  };
  SetupFixture f;
  f.Run(scene, true, {"Boarlevel3"});
  // The scene is authored on, so the unwired wolves and rocks stay on, while the wired boars are
  // still cut down to 1 to 3.
  EXPECT_EQ(f.Active(), Names("wolfnight1-7 boar1-3 rocks"));
  // The seventh is the last wolf, so finding its message shows that the set-up went on past the
  // earlier missing ones. The number is the object's own, counted from 1.
  EXPECT_TRUE(engine::Log::Contains("'LevelController' has no object for 'wolfnight7'"));
  EXPECT_TRUE(engine::Log::Contains("'LevelController' has no object for 'rocks'"));
  EXPECT_TRUE(engine::Log::Contains("no skyboxnight sky"));
}

}  // namespace
