/*
 * Checks the level values that are held in static members and so outlive a scene: what they start
 * with, how the time limit changes as it is stored, and how they are read and written by name. The
 * tests reach the same storage two ways, through the C++ members and through engine::Statics with
 * "Class.field" keys. Keyed access needs the registration done in SetUp. Because the values belong
 * to the process, the fixture resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "level/PlayerHealth.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "platform/core/Statics.h"
#include "scenes/GameStatics.h"

namespace {

void ResetAll() { scenes::ResetGameStatics(); }
void RegisterAll() { scenes::RegisterGameStatics(); }

class SharedLevelState : public ::testing::Test {
 protected:
  // Reset comes first so that values left by earlier code in the process can't pass for first
  // values.
  void SetUp() override { ResetAll(); RegisterAll(); }
  void TearDown() override { ResetAll(); }
};

TEST_F(SharedLevelState, TimeLimitIsLengthenedInSinglePrecision) {
  // The pairs fit a factor of 1.17 cut to a whole number: 60 gives 70.2, stored as 70. 100 gives
  // 116, not 117, because 1.17f lies just under 1.17 and the product rounds below 117; double
  // arithmetic could change that result.
  const std::pair<int, int> cases[] = {
      {60, 70}, {120, 140}, {10, 23}, {0, 23}, {100, 116},
      {19, 23},   // 22.23 truncates to 22, which is raised to 23
      {20, 23},   // 23.4 truncates to 23
      {21, 24},   // 24.57
      {-40, 23},  // nothing shorter than 23 s, whatever the caller asks
      {180, 210}, {300, 351},
      {INT_MAX, INT_MAX},  // saturates instead of overflowing
  };
  for (auto [requested, stored] : cases) {
    SCOPED_TRACE(requested);
    GUI_Controller::time_Limit = requested;
    // Reading must not lengthen again: 60 reads back as 70, not 81.
    EXPECT_EQ(int(GUI_Controller::time_Limit), stored);
    EXPECT_EQ(GUI_Controller::_time_Limit, stored);
  }
}

TEST_F(SharedLevelState, EveryStaticIsListedByClassAndFieldWithItsFirstValue) {
  using engine::StaticValue;
  // time_Limit starts at 0, a value that assignment can't produce, since the setter raises
  // anything short to 23.
  const std::pair<const char*, StaticValue> expected[] = {
      {"GUI_Controller.timerstop", false},     {"GUI_Controller.hint", std::string()},
      {"GUI_Controller.Reward", 0},            {"GUI_Controller.pause", false},
      {"GUI_Controller.resume", false},        {"GUI_Controller.missionfailed", false},
      {"GUI_Controller.missionsuccess", false}, {"GUI_Controller.gameover", true},
      {"GUI_Controller.adstatus", false},      {"GUI_Controller.time_Limit", 0},
      {"GUI_Controller.adcount", 0},           {"GUI_Controller.maxAds", 0},
      {"DragonCounter.killedanimals", 0},      {"DragonCounter.totalanimals", 0},
      {"DragonCounter.headshoots", 0},         {"DragonCounter.bodyshoots", 0},
      {"Coins.earning", 0},                    {"GUI_Score.score", 0},
      {"FPSInputController.firestatus", false}, {"FPSInputController.firecount", 0},
      {"FPSInputController.movingTime", 0.0f}, {"PlayerHealth.playerhealth", 100.0f},
  };
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    const engine::StaticEntry* e = engine::Statics::Find(name);
    // Stops the test here, as the next line dereferences the entry.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->get(), value);
  }
}

TEST_F(SharedLevelState, ScriptWritesGoThroughTheTimeLimitSetter) {
  EXPECT_TRUE(engine::Statics::Set("GUI_Controller.time_Limit", 100));
  EXPECT_EQ(GUI_Controller::_time_Limit, 116);
  // A float is accepted for this whole-number field and lengthened like an int.
  EXPECT_TRUE(engine::Statics::Set("GUI_Controller.time_Limit", 60.0f));
  EXPECT_EQ(GUI_Controller::_time_Limit, 70);
  EXPECT_FALSE(engine::Statics::Set("GUI_Controller.time_Limit", std::string("long")));
  EXPECT_EQ(GUI_Controller::_time_Limit, 70);
  // 1e30 doesn't fit an int, so the write is refused and the earlier 70 stays.
  EXPECT_FALSE(engine::Statics::Set("GUI_Controller.time_Limit", 1e30f));
  EXPECT_EQ(GUI_Controller::_time_Limit, 70);

  EXPECT_TRUE(engine::Statics::Set("GUI_Controller.hint", std::string("Hunt 3 deer")));
  EXPECT_EQ(GUI_Controller::hint, "Hunt 3 deer");
  EXPECT_TRUE(engine::Statics::Set("PlayerHealth.playerhealth", 40));
  EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 40.0f);
}

TEST_F(SharedLevelState, ResetRestoresWhatTheProcessStartsWith) {
  // Values here differ from their first ones, so a field the reset skipped would show.
  GUI_Controller::gameover = false;
  GUI_Controller::hint = "x";
  GUI_Controller::time_Limit = 60;
  DragonCounter::totalanimals = 5;
  FPSInputController::movingTime = 12;
  PlayerHealth::playerhealth = 3;
  ResetAll();
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_EQ(GUI_Controller::hint, "");
  // Zero, not 23: the reset has to get round the setter's minimum.
  EXPECT_EQ(int(GUI_Controller::time_Limit), 0);
  EXPECT_EQ(DragonCounter::totalanimals, 0);
  EXPECT_FLOAT_EQ(FPSInputController::movingTime, 0.0f);
  EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 100.0f);
}

}  // namespace
