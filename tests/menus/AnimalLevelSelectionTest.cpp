// The six level ladders: what every level button writes and loads, which levels are open, the
// locked buttons and the back button.
#include "menus/AnimalLevelSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Progress.h"
#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace {

using engine::PrefsStore;

// One level of a ladder as a player sees its effect: target, time limit in seconds (the figure
// lengthened by 17 %, at least 23), briefing, the other ladder's keys it clears, and the scene.
struct Level {
  // Compared with DragonCounter::totalanimals after the level's button is pressed.
  int target;
  // Whole seconds, because the test casts GUI_Controller::time_Limit to int before comparing. A
  // figure of 30 lengthened by 17 % is 35.1 and is listed as 35; one of 10 would be 11.7 and is
  // raised to 23.
  int limit;
  const char* briefing;
  // Full key names that must fall from 1 to 0 although they belong to another family. An empty
  // list means that no key outside the ladder's own family may change.
  std::vector<std::string> extras;
  const char* scene;
};
struct LadderCase {
  // Also the argument of OpenLadder, whose switch picks the screen class from it.
  int quarry;  // "SelectedAnimal"
  // Matched as a case-sensitive prefix, so the spelling must follow the stored keys: "RabbitLevel"
  // has a capital L where "Staglevel" has a small one.
  const char* family;  // selection keys: family + N
  // The test stores 9 under this key before opening the screen, so that all eight levels are open
  // and can be pressed.
  const char* completion;
  // False for the wolf ladder alone, where pressing level 1 must leave the log line out.
  bool level1Hides;  // level 1 logs and hides the banner
  std::vector<Level> levels;
};

// The stag ladder's levels 1, 2 and 7 expect these to be cleared. The names are compared whole
// with the stored keys, so a slip in one letter would make the test expect 1 there.
const std::vector<std::string> kRabbitFive = {"RabbitLevel1", "RabbitLevel2", "RabbitLevel4", "RabbitLevel6", "RabbitLevel7"};
const std::vector<std::string> kStagThree = {"Staglevel1", "Staglevel2", "Staglevel7"};
const std::vector<std::string> kStagTwo = {"Staglevel3", "Staglevel6"};
// The boar ladder uses the two wolf lists in turn: levels that load Level4 clear this one, and
// levels that load Level1 clear the next.
const std::vector<std::string> kWolf12 = {"Wolflevel1", "Wolflevel2"};
const std::vector<std::string> kWolf3468 = {"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8"};

// The place in the inner list is the level number less one, and the test reads places 0 to 7, so
// each ladder needs exactly eight rows in level order.
const std::vector<LadderCase> kLadders = {
    {0, "Staglevel", "StagLevelCompleted", true,
     {{2, 23, "Hunt Two Stag's by sniper gun.", kRabbitFive, "Level6"},
      {2, 23, "Hunt Two Stag's by sniper gun.", kRabbitFive, "Level3"},
      {2, 23, "Hunt Two Stag's by sniper gun.", {}, "Level5"},
      {3, 23, "Hunt Three Stag's by sniper gun.", {}, "Level5"},
      {4, 29, "Hunt Four Stag's by sniper gun.", {}, "Level3"},
      {4, 35, "Hunt Four Stag's by sniper gun.", {}, "Level6"},
      {7, 40, "Hunt Seven Stag's by sniper gun.", kRabbitFive, "Level5"},
      {7, 46, "Hunt Seven Stag's by sniper gun.", {}, "Level3"}}},
    {1, "RabbitLevel", "RabbitLevelCompleted", true,
     {{1, 23, "Hunt One Rabbit by sniper gun.", kStagThree, "Level5"},
      {3, 35, "Hunt Three Rabbit by sniper gun.", kStagThree, "Level5"},
      {2, 29, "Hunt Two Rabbit by sniper gun.", {}, "Level2"},
      {4, 40, "Hunt Four Rabbit by sniper gun.", kStagThree, "Level5"},
      {5, 46, "Hunt Five Rabbit by sniper gun.", {}, "Level2"},
      {6, 46, "Hunt Six Rabbit by sniper gun.", kStagThree, "Level5"},
      {7, 58, "Hunt Seven Rabbit by sniper gun.", kStagThree, "Level5"},
      {8, 70, "Hunt Eight Rabbit by sniper gun.", {}, "Level2"}}},
    {2, "Wolflevel", "WolfLevelCompleted", false,
     {{2, 23, "Hunt Two Wolf's by sniper gun.", {}, "Level4"},
      {3, 35, "Hunt Three Wolf's by sniper gun.", {}, "Level4"},
      {2, 35, "Hunt Two Wolf's by sniper gun.", {}, "Level1"},
      {3, 46, "Hunt Three Wolf's by sniper gun.", {}, "Level1"},
      {5, 46, "Hunt Five Wolf's by sniper gun.", kStagTwo, "Level6"},
      {5, 46, "Hunt Five Wolf's by sniper gun.", {}, "Level1"},
      {6, 58, "Hunt Six Wolf's by sniper gun.", kStagTwo, "Level6"},
      {7, 58, "Hunt Seven Wolf's by sniper gun.", {}, "Level1"}}},
    {3, "Boarlevel", "BoarLevelCompleted", true,
     {{1, 23, "Hunt One Boar by sniper gun.", kWolf12, "Level4"},
      {2, 23, "Hunt Two Boar's by sniper gun.", kWolf12, "Level4"},
      {2, 23, "Hunt Two Boar's by sniper gun.", kWolf3468, "Level1"},
      {4, 35, "Hunt Four Boar's by sniper gun.", kWolf12, "Level4"},
      {4, 35, "Hunt Four Boar by sniper gun.", kWolf3468, "Level1"},
      {5, 40, "Hunt Five Boar by sniper gun.", kWolf3468, "Level1"},
      {6, 46, "Hunt Six Boar by sniper gun.", kWolf3468, "Level1"},
      {7, 58, "Hunt Seven Boar by sniper gun.", kWolf12, "Level4"}}},
    {4, "Eaglelevel", "EagleLevelCompleted", true,
     {{1, 23, "Hunt One Eagle by sniper gun.", {}, "Level4"},
      {2, 23, "Hunt Two Eagle by sniper gun.", {}, "Level4"},
      {4, 40, "Hunt Four Eagle by sniper gun.", {}, "Level4"},
      {6, 58, "Hunt Six Eagle by sniper gun.", {}, "Level4"},
      {4, 46, "Hunt Four Eagle by sniper gun.", {}, "Level2"},
      {6, 58, "Hunt Six Eagle by sniper gun.", {}, "Level2"},
      {8, 58, "Hunt Eight Eagle by sniper gun.", {}, "Level4"},
      {8, 58, "Hunt Eight Eagle by sniper gun.", {}, "Level2"}}},
    {5, "Ducklevel", "DuckLevelCompleted", true,
     {{2, 23, "Hunt Two Duck's by sniper gun.", {}, "Level3"},
      {3, 29, "Hunt Three Duck's by sniper gun.", {}, "Level3"},
      {4, 35, "Hunt Four Duck's by sniper gun.", {}, "Level3"},
      {4, 40, "Hunt Four Duck's by sniper gun.", {}, "Level3"},
      {5, 46, "Hunt Five Duck's by sniper gun.", {}, "Level3"},
      {8, 58, "Hunt Eight Duck's by sniper gun.", {}, "Level3"},
      {6, 70, "Hunt Six Duck's by sniper gun.", {}, "Level3"},
      {10, 70, "Hunt Ten Duck's by sniper gun.", {}, "Level3"}}},
};

class LadderTest : public testsupport::MenuFixture {
 protected:
  // Points into the scene opened last. The next OpenLadder destroys that engine, so the pointer
  // must not be kept across openings.
  AnimalLevelSelection* screen = nullptr;

  // The screen of a quarry (0 stag ... 5 duck) with the scene's fields filled.
  void OpenLadder(int quarry, std::function<void()> before = {}) {
    // Open runs `before` on the fresh store and only then builds the scene, so values set there
    // are already in place when the screen component is created.
    Open(
        [this, quarry] {
          engine::GameObject& obj = engine::GameObject::Create("Ladder");
          obj.AddComponent<engine::AudioSource>();
          // The base pointer is enough from here on, since the fields filled below are reached
          // through AnimalLevelSelection for all six screens.
          switch (quarry) {
            case 0: screen = &obj.AddComponent<StagLevelSelection>(); break;
            case 1: screen = &obj.AddComponent<RabbitLevelSelection>(); break;
            case 2: screen = &obj.AddComponent<WolfLevelSelection>(); break;
            case 3: screen = &obj.AddComponent<BoarLevelSelection>(); break;
            case 4: screen = &obj.AddComponent<EagleLevelSelection>(); break;
            default: screen = &obj.AddComponent<DuckLevelSelection>(); break;
          }
          screen->btnaudio = Clip();
          screen->map1 = Tex("map1");
          screen->labelBG = Tex("labelBG");
          screen->cashbg = Tex("cashbg");
          screen->cashtexture = Tex("cashtexture");
          screen->menustyle = Style("menustyle");
          screen->coinstyle = Style("coinstyle");
          // Each level gets a style name of its own, levelstyle1 to levelstyle8, so a test can
          // tell from the draw list which open buttons were drawn. Locked ones share a single name
          // and can only be counted.
          for (int n = 1; n <= 8; ++n) screen->levelstyle[std::size_t(n - 1)] = Style("levelstyle" + std::to_string(n));
          screen->lockedstyle = Style("lockedstyle");
        },
        before);
  }
};

// Runs 48 rounds, six ladders of eight levels, each on a new engine and store, so a key written by
// one button cannot hide a mistake of the next.
TEST_F(LadderTest, EveryLevelButtonWritesItsKeysAndStaticsAndLoadsItsScene) {
  for (const LadderCase& ladder : kLadders)
    for (int n = 1; n <= 8; ++n) {
      const Level& level = ladder.levels[std::size_t(n - 1)];
      SCOPED_TRACE(std::string(ladder.family) + std::to_string(n));
      // Open renews the engine and store but not the game's statics, so these are reset by hand;
      // otherwise a target or briefing left by the previous level could satisfy the checks below.
      ResetStatics();
      // Every selection key at 1 beforehand: the button must write its own eight and its extras,
      // and nothing else.
      OpenLadder(ladder.quarry, [&] {
        // Starting from 1 makes a forgotten clear visible; in a fresh store an untouched key would
        // read 0 and look cleared.
        for (auto key : frame::AllAnimalSelectionKeys()) PrefsStore::SetInt(key, 1);
        PrefsStore::SetInt(ladder.completion, 9);
      });
      // Drops what opening the screen logged, so the check for the level 1 line sees only what the
      // press adds.
      engine::Log::Clear();
      Press(AnimalLevelSelection::LevelRect(n));
      h->Frame();
      EXPECT_EQ(Scene(), level.scene);
      for (auto key : frame::AllAnimalSelectionKeys()) {
        const std::string k(key);
        // For wolf level 5, Wolflevel5 stays 1, the other seven wolf keys become 0, Staglevel3 and
        // Staglevel6 become 0 as extras, and the remaining keys, such as Staglevel1, keep their 1.
        int expected = 1;
        // Searching backwards from position 0 can match only at the start, which makes rfind a
        // prefix test.
        if (k.rfind(ladder.family, 0) == 0) expected = k == ladder.family + std::to_string(n) ? 1 : 0;
        for (const std::string& extra : level.extras)
          if (extra == k) expected = 0;
        EXPECT_EQ(PrefsStore::GetInt(key), expected) << k;
      }
      EXPECT_EQ(DragonCounter::totalanimals, level.target);
      EXPECT_EQ(int(GUI_Controller::time_Limit), level.limit);
      EXPECT_EQ(GUI_Controller::hint, level.briefing);
      EXPECT_EQ(level::CareerPlay::mission, 0);
      EXPECT_EQ(engine::Log::Contains("---------level 1------"), n == 1 && ladder.level1Hides);
      EXPECT_GE(h->engine().busy().starts(), 1);
      EXPECT_EQ(h->engine().busy().style(), engine::BusyStyle::Small);
    }
}

// The boar ladder stands for the rule here; the values run one past the last level to check the
// upper bound too.
TEST_F(LadderTest, CompletionValuesOpenLevelsOneToThreeAndThenOneMorePerWin) {
  for (int completion = 0; completion <= 9; ++completion) {
    SCOPED_TRACE(completion);
    OpenLadder(3, [&] { PrefsStore::SetInt("BoarLevelCompleted", completion); });
    // The stored value is held between 3 and 8: 0 gives 3 open levels, 5 gives 5, and 9 gives 8.
    const int open = std::max(3, std::min(completion, 8));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Drawn("levelstyle" + std::to_string(n)).has_value(), n <= open) << n;
    EXPECT_EQ(int(DrawnAll("lockedstyle").size()), 8 - open);
    // A locked button does nothing.
    if (open < 8) {
      // Level 8 is the last to open, so it is locked whenever any level is.
      Press(AnimalLevelSelection::LevelRect(8));
      h->Frames(3);
      EXPECT_EQ(Scene(), "Screen");
      // The store is new in each round, so 0 shows that the press wrote nothing under this key.
      EXPECT_EQ(PrefsStore::GetInt("Boarlevel8"), 0);
    }
  }
}

TEST_F(LadderTest, TheBalanceFollowsTheStoreAndTheBackButtonWaitsForItsClickOnlyWithSound) {
  OpenLadder(0, [] { PrefsStore::SetInt("Earnings", 750); });
  EXPECT_TRUE(DrewText("750"));
  // Changed while the screen is open, so a balance read just once at creation would fail the next
  // check.
  PrefsStore::SetInt("Earnings", 1234);
  h->Frame();
  EXPECT_TRUE(DrewText("1234"));

  const engine::Rect back(10, 768 - 97, 242, 80);
  // With sound the scene changes somewhere between 50 and 70 frames after the press; without it
  // one frame is enough.
  for (int fx : {1, 0}) {
    SCOPED_TRACE(fx);
    OpenLadder(0, [fx] { PrefsStore::SetInt("FX", fx); });
    Press(back);
    if (fx == 1) {
      h->Frames(50);  // the click is still playing
      EXPECT_EQ(Scene(), "Screen");
      h->Frames(20);
    } else {
      h->Frame();
    }
    EXPECT_EQ(Scene(), "AnimalSelection");
  }
}

}  // namespace
