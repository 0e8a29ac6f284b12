/*
 * Checks how stored numbers decide which levels are open and how a won hunt raises them. A
 * selection key set to 1 tells which level was being played; the scene's own list of keys links it
 * to a completion key, and the win writes the next level there. All of this passes through the
 * preference store, so a test sets its keys first, calls the unlock, then reads the completion key
 * back.
 */
#include "frame/Progress.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::PrefsStore;

TEST(Progress, ACompletionKeyUpToThreeOpensLevelsOneToThreeAndNineOpensAll) {
  struct Case {
    int completion;
    int highestOpen;
  };
  for (Case c : std::vector<Case>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {7, 7}, {8, 8}, {9, 8}}) {
    for (int level = 1; level <= 8; ++level)
      EXPECT_EQ(frame::IsLevelOpen(level, c.completion), level <= c.highestOpen)
          << "level " << level << " with completion " << c.completion;
  }
  // The count has a floor of 3 but may reach 9, one more than the eight levels, which marks a
  // ladder as finished.
  EXPECT_EQ(frame::OpenLevels(0), 3);
  EXPECT_EQ(frame::OpenLevels(9), 9);
  EXPECT_TRUE(frame::IsLevelOpen(1, -5));  // level 1 whatever the store holds
}

// A win at level n stores n + 1 unless the store already holds more, and the return value counts
// the ladders raised. Level 5 won at 7 would give 6, so 7 stays and the result is 0; level 7 won
// at 2 goes straight to 8.
TEST(Unlock, AWonHuntRaisesTheLadderToTheNextLevelAndNeverLowersIt) {
  struct Case {
    const char* scene;
    const char* selection;
    const char* completion;
    int before;
    int after;
  };
  const std::vector<Case> cases = {
      {"Level3", "Staglevel2", "StagLevelCompleted", 0, 3},   // a fresh ladder: level 2 won writes 3
      {"Level5", "Staglevel3", "StagLevelCompleted", 3, 4},   // level 3 won opens level 4
      {"Level1", "Boarlevel5", "BoarLevelCompleted", 7, 7},   // level 5 won at 7 leaves 7
      {"Level3", "Ducklevel8", "DuckLevelCompleted", 8, 9},   // the last level writes 9
      {"Level5", "RabbitLevel4", "RabbitLevelCompleted", 4, 5},
      {"Level4", "Eaglelevel7", "EagleLevelCompleted", 2, 8},
      {"Level6", "Wolflevel7", "WolfLevelCompleted", 7, 8},
      {"Level2", "Eaglelevel5", "EagleLevelCompleted", 5, 6},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the selection keys of earlier cases from counting in a
    // later one with the same scene.
    testsupport::HeadlessEngine fresh;
    PrefsStore::SetInt(c.selection, 1);
    PrefsStore::SetInt(c.completion, c.before);
    EXPECT_EQ(frame::UnlockAfterWin(c.scene), c.after != c.before ? 1 : 0) << c.selection;
    EXPECT_EQ(PrefsStore::GetInt(c.completion), c.after) << c.selection << " won in " << c.scene;
  }
}

class UnlockTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
};

TEST_F(UnlockTest, OnlyTheHuntScenesOfTheAnimalLaddersUnlockAnything) {
  PrefsStore::SetInt("Staglevel1", 1);
  PrefsStore::SetInt("Staglevel2", 1);  // a career group can leave keys of other scenes at 1
  for (const char* scene : {"Level8", "Level9", "Newmenu", "level6", "Level7", ""}) {
    EXPECT_EQ(frame::UnlockAfterWin(scene), 0) << scene;
    EXPECT_EQ(PrefsStore::GetInt("StagLevelCompleted"), 0) << scene;
  }
  // A key of another scene does not count for this one.
  EXPECT_EQ(frame::UnlockAfterWin("Level5"), 0);
  // Of the two stag keys only level 1 belongs to this scene, so the ladder goes to 2. Had level 2
  // counted as well, it would be 3.
  EXPECT_EQ(frame::UnlockAfterWin("Level6"), 1);
  EXPECT_EQ(PrefsStore::GetInt("StagLevelCompleted"), 2);
}

// The two keys differ only in the case of one letter, so lookups must stay case-sensitive; folding
// them would let a career hunt open duck levels.
TEST_F(UnlockTest, TheCareerDuckKeyNeverStandsForTheDuckLadder) {
  PrefsStore::SetInt("DuckLevel1", 1);
  EXPECT_EQ(frame::UnlockAfterWin("Level3"), 0);
  EXPECT_EQ(PrefsStore::GetInt("DuckLevelCompleted"), 0);
  PrefsStore::SetInt("Ducklevel1", 1);
  EXPECT_EQ(frame::UnlockAfterWin("Level3"), 1);
  EXPECT_EQ(PrefsStore::GetInt("DuckLevelCompleted"), 2);
}

TEST(Progress, EverySelectionKeyBelongsToExactlyOneHuntSceneAndItsOwnLadder) {
  const std::map<std::string, std::string> completionOf = {
      {"Staglevel", "StagLevelCompleted"},   {"RabbitLevel", "RabbitLevelCompleted"},
      {"Wolflevel", "WolfLevelCompleted"},   {"Boarlevel", "BoarLevelCompleted"},
      {"Eaglelevel", "EagleLevelCompleted"}, {"Ducklevel", "DuckLevelCompleted"}};
  std::set<std::string> seen;
  for (const char* scene : {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6"}) {
    for (const frame::SelectionKey& k : frame::SelectionKeysOfScene(scene)) {
      std::string key(k.key);
      EXPECT_TRUE(seen.insert(key).second) << key << " is listed twice";
      // Levels have one digit, so a key splits before its last character: "Staglevel1" gives the
      // family "Staglevel" and level 1. A level 10 would break this split.
      std::string family = key.substr(0, key.size() - 1);
      ASSERT_TRUE(completionOf.count(family)) << key;
      EXPECT_EQ(k.completion, completionOf.at(family)) << key;
      EXPECT_EQ(k.level, key.back() - '0') << key;
    }
  }
  std::set<std::string> all;
  for (std::string_view k : frame::AllAnimalSelectionKeys()) all.insert(std::string(k));
  // Six ladders of eight levels make 48. Comparing the sets then shows that no key is left without
  // a scene and no scene lists an unknown one.
  EXPECT_EQ(all.size(), 48u);
  EXPECT_EQ(seen, all);
  // The duck ladder lives in "Level3"; stag level 1 in "Level6".
  EXPECT_EQ(frame::SelectionKeysOfScene("Level3").size(), 11u);
  bool stagOneInSix = false;
  for (const auto& k : frame::SelectionKeysOfScene("Level6")) stagOneInSix |= k.key == "Staglevel1";
  EXPECT_TRUE(stagOneInSix);
}

}  // namespace
