// What a won hunt opens: the next level of the animal's ladder, by the table of each hunt scene,
// and the next career mission through "LastLevel".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/Progress.h"
#include "level/CareerProgress.h"
#include "level/HudFixture.h"

namespace {

using engine::PrefsStore;

struct Row {
  const char* key;
  int level;
  const char* completion;
};

// Each hunt scene's selection keys and the completion key each one raises, as the ladders pair them.
const std::map<std::string, std::vector<Row>> kUnlocks = {
    {"Level1",
     {{"Wolflevel3", 3, "WolfLevelCompleted"}, {"Wolflevel4", 4, "WolfLevelCompleted"},
      {"Wolflevel6", 6, "WolfLevelCompleted"}, {"Wolflevel8", 8, "WolfLevelCompleted"},
      {"Boarlevel3", 3, "BoarLevelCompleted"}, {"Boarlevel5", 5, "BoarLevelCompleted"},
      {"Boarlevel6", 6, "BoarLevelCompleted"}, {"Boarlevel7", 7, "BoarLevelCompleted"}}},
    {"Level2",
     {{"RabbitLevel3", 3, "RabbitLevelCompleted"}, {"RabbitLevel5", 5, "RabbitLevelCompleted"},
      {"RabbitLevel8", 8, "RabbitLevelCompleted"}, {"Eaglelevel5", 5, "EagleLevelCompleted"},
      {"Eaglelevel6", 6, "EagleLevelCompleted"}, {"Eaglelevel8", 8, "EagleLevelCompleted"}}},
    {"Level3",
     {{"Staglevel2", 2, "StagLevelCompleted"}, {"Staglevel5", 5, "StagLevelCompleted"},
      {"Staglevel8", 8, "StagLevelCompleted"}, {"Ducklevel1", 1, "DuckLevelCompleted"},
      {"Ducklevel2", 2, "DuckLevelCompleted"}, {"Ducklevel3", 3, "DuckLevelCompleted"},
      {"Ducklevel4", 4, "DuckLevelCompleted"}, {"Ducklevel5", 5, "DuckLevelCompleted"},
      {"Ducklevel6", 6, "DuckLevelCompleted"}, {"Ducklevel7", 7, "DuckLevelCompleted"},
      {"Ducklevel8", 8, "DuckLevelCompleted"}}},
    {"Level4",
     {{"Wolflevel1", 1, "WolfLevelCompleted"}, {"Wolflevel2", 2, "WolfLevelCompleted"},
      {"Boarlevel1", 1, "BoarLevelCompleted"}, {"Boarlevel2", 2, "BoarLevelCompleted"},
      {"Boarlevel4", 4, "BoarLevelCompleted"}, {"Boarlevel8", 8, "BoarLevelCompleted"},
      {"Eaglelevel1", 1, "EagleLevelCompleted"}, {"Eaglelevel2", 2, "EagleLevelCompleted"},
      {"Eaglelevel3", 3, "EagleLevelCompleted"}, {"Eaglelevel4", 4, "EagleLevelCompleted"},
      {"Eaglelevel7", 7, "EagleLevelCompleted"}}},
    {"Level5",
     {{"Staglevel3", 3, "StagLevelCompleted"}, {"Staglevel4", 4, "StagLevelCompleted"},
      {"Staglevel7", 7, "StagLevelCompleted"}, {"RabbitLevel1", 1, "RabbitLevelCompleted"},
      {"RabbitLevel2", 2, "RabbitLevelCompleted"}, {"RabbitLevel4", 4, "RabbitLevelCompleted"},
      {"RabbitLevel6", 6, "RabbitLevelCompleted"}, {"RabbitLevel7", 7, "RabbitLevelCompleted"}}},
    {"Level6",
     {{"Staglevel1", 1, "StagLevelCompleted"}, {"Staglevel6", 6, "StagLevelCompleted"},
      {"Wolflevel5", 5, "WolfLevelCompleted"}, {"Wolflevel7", 7, "WolfLevelCompleted"}}},
};

const char* const kCompletionKeys[] = {"StagLevelCompleted",  "RabbitLevelCompleted", "WolfLevelCompleted",
                                       "BoarLevelCompleted",  "EagleLevelCompleted",  "DuckLevelCompleted"};

class HudUnlock : public testsupport::HudFixture {
 protected:
  void ClearProgress() {
    for (auto key : frame::AllAnimalSelectionKeys()) PrefsStore::SetInt(key, 0);
    for (const char* key : kCompletionKeys) PrefsStore::SetInt(key, 0);
    for (const auto& m : level::CareerMissions()) PrefsStore::SetInt(m.key, 0);
    PrefsStore::SetInt("LastLevel", 0);
  }
  void Win(std::string_view scene) {
    Load(scene);
    GUI_Controller::missionsuccess = true;
    Frame();
    ASSERT_FALSE(GUI_Controller::adstatus);
  }
  void Fail(std::string_view scene) {
    Load(scene);
    GUI_Controller::missionfailed = true;
    Frame();
    ASSERT_FALSE(GUI_Controller::adstatus);
  }
};

TEST_F(HudUnlock, EveryLevelOfEveryLadderOpensTheNextOneInItsOwnScene) {
  int rows = 0;
  for (const auto& [scene, list] : kUnlocks)
    for (const Row& row : list) {
      SCOPED_TRACE(scene + " " + row.key);
      ++rows;
      // Fresh ladder: N + 1; a ladder already at N: N + 1; one already further: untouched.
      for (const auto& [before, after] : {std::pair{0, row.level + 1}, std::pair{row.level, row.level + 1},
                                          std::pair{row.level + 1, row.level + 1}, std::pair{9, 9}}) {
        ClearProgress();
        PrefsStore::SetInt(row.key, 1);
        PrefsStore::SetInt(row.completion, before);
        Win(scene);
        EXPECT_EQ(PrefsStore::GetInt(row.completion), after) << "from " << before;
        for (const char* other : kCompletionKeys) {
          if (std::string_view(other) == row.completion) continue;
          EXPECT_EQ(PrefsStore::GetInt(other), 0) << other;
        }
      }
      // Chosen for a hunt in another scene, the key opens nothing here.
      for (const auto& [otherScene, otherList] : kUnlocks) {
        if (otherScene == scene) continue;
        ClearProgress();
        PrefsStore::SetInt(row.key, 1);
        Win(otherScene);
        for (const char* key : kCompletionKeys) EXPECT_EQ(PrefsStore::GetInt(key), 0) << otherScene << " " << key;
      }
    }
  EXPECT_EQ(rows, 48);  // every level of the six ladders, each listed once
}

TEST_F(HudUnlock, OtherScenesAndFailuresOpenNothing) {
  for (const char* scene : {"Level8", "Level9", "Practice"}) {
    SCOPED_TRACE(scene);
    ClearProgress();
    for (auto key : frame::AllAnimalSelectionKeys()) PrefsStore::SetInt(key, 1);
    Win(scene);
    for (const char* key : kCompletionKeys) EXPECT_EQ(PrefsStore::GetInt(key), 0) << key;
  }
  ClearProgress();
  PrefsStore::SetInt("Wolflevel3", 1);
  Fail("Level1");
  EXPECT_EQ(PrefsStore::GetInt("WolfLevelCompleted"), 0);
}

TEST_F(HudUnlock, WinningACareerMissionListsTheNextOne) {
  for (const auto& m : level::CareerMissions()) {
    SCOPED_TRACE(m.number);
    ClearProgress();
    PrefsStore::SetInt("LastLevel", m.number + 1);  // the ladder lists mission N once this holds N + 1
    PrefsStore::SetInt(m.key, 1);
    level::CareerPlay::mission = m.number;
    Win(m.scene);
    EXPECT_EQ(PrefsStore::GetInt("LastLevel"), m.number + 2);
    EXPECT_EQ(Hud().level, m.number + 2);
  }
}

TEST_F(HudUnlock, AStalePerAnimalKeyNoLongerHidesACareerWin) {
  // Career mission 8 leaves "Staglevel1" at 1, which is also stag level 1's key in "Level6"; the
  // same key at 1 after Home or a restart looks no different. Mission 4 is then won in "Level6".
  ClearProgress();
  PrefsStore::SetInt("LastLevel", 10);
  PrefsStore::SetInt("Staglevel1", 1);
  PrefsStore::SetInt("Eaglelevel2", 1);
  level::CareerPlay::mission = 4;
  Win("Level6");
  EXPECT_EQ(PrefsStore::GetInt("LastLevel"), 10);  // the floor holds: 6 is not above 10
  PrefsStore::SetInt("LastLevel", 5);
  level::CareerPlay::mission = 4;
  Win("Level6");
  EXPECT_EQ(PrefsStore::GetInt("LastLevel"), 6);
}

TEST_F(HudUnlock, CareerProgressNeverGoesBack) {
  ClearProgress();
  PrefsStore::SetInt("LastLevel", 12);
  PrefsStore::SetInt("BearLevel1", 1);  // mission 1 replayed
  level::CareerPlay::mission = 1;
  Win("Level1");
  EXPECT_EQ(PrefsStore::GetInt("LastLevel"), 12);
  EXPECT_EQ(Hud().savedlevel, 12);
}

TEST_F(HudUnlock, OnlyCareerWinsMoveTheCareer) {
  // A per-animal win with a career key left at 1 from an earlier career hunt in the same scene.
  ClearProgress();
  PrefsStore::SetInt("BearLevel1", 1);
  PrefsStore::SetInt("Wolflevel3", 1);
  level::CareerPlay::mission = 0;
  Win("Level1");
  EXPECT_EQ(PrefsStore::GetInt("LastLevel"), 0);
  EXPECT_EQ(PrefsStore::GetInt("WolfLevelCompleted"), 4);
  EXPECT_EQ(Hud().level, 2);  // the won scene's build position + 1

  // A career mission said to be played, but the hunt is in another scene (entered some other way).
  ClearProgress();
  level::CareerPlay::mission = 1;
  PrefsStore::SetInt("Wolflevel1", 1);
  Win("Level4");
  EXPECT_EQ(PrefsStore::GetInt("LastLevel"), 0);
  EXPECT_EQ(Hud().level, 5);

  // A lost career mission.
  ClearProgress();
  PrefsStore::SetInt("Stag_Snow_Level1", 1);
  level::CareerPlay::mission = 20;
  Fail("Level9");
  EXPECT_EQ(PrefsStore::GetInt("LastLevel"), 0);
}

}  // namespace
