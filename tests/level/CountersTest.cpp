// The kill counter's two completion tests, the starting purse and the score.
#include <gtest/gtest.h>

#include "level/HudFixture.h"

namespace {

using engine::PrefsStore;

// These tests write the static kill counters by hand and watch the HUD's flags react. Loading a
// scene zeroes the kills but keeps the target; meeting the target raises timerstop, and
// missionsuccess follows about two seconds later.
class Counters : public testsupport::HudFixture {
 protected:
  // In the hunt, with a fresh scene's counters.
  void Hunt(int target) {
    // The target goes in before the load, which preserves it. A test must set its kills after Hunt
    // returns, because the load would wipe them.
    DragonCounter::totalanimals = target;
    Load("Level2");
    StartHunt();
  }
};

TEST_F(Counters, StartFromZeroAndKeepTheTarget) {
  DragonCounter::killedanimals = 5;
  DragonCounter::headshoots = 2;
  DragonCounter::bodyshoots = 1;
  DragonCounter::totalanimals = 4;
  Load("Level2");
  EXPECT_EQ(DragonCounter::killedanimals, 0);
  EXPECT_EQ(DragonCounter::headshoots, 0);
  EXPECT_EQ(DragonCounter::bodyshoots, 0);
  EXPECT_EQ(DragonCounter::totalanimals, 4);
}

TEST_F(Counters, PlainKillsCompleteOnlyAtTheExactTarget) {
  Hunt(3);
  DragonCounter::killedanimals = 2;
  Seconds(3);
  EXPECT_FALSE(GUI_Controller::timerstop);
  // Two kills on one frame jump over the target: the equality never holds.
  DragonCounter::killedanimals = 4;
  // Three seconds outlasts the two-second completion wait, so a completion wrongly begun at 4
  // kills against 3 would show up here.
  Seconds(3);
  EXPECT_FALSE(GUI_Controller::timerstop);
  EXPECT_FALSE(GUI_Controller::missionsuccess);

  Hunt(3);
  DragonCounter::killedanimals = 3;
  Frame();
  EXPECT_TRUE(GUI_Controller::timerstop);
  // The frame that meets the target freezes the countdown, so timeCount must still read this value
  // 1.9 seconds later.
  const int frozen = Hud().timeCount;
  Seconds(1.9);
  EXPECT_FALSE(GUI_Controller::missionsuccess);
  EXPECT_EQ(Hud().timeCount, frozen);
  Seconds(0.2);
  EXPECT_TRUE(GUI_Controller::missionsuccess);
  EXPECT_FALSE(GUI_Controller::missionfailed);
}

// Head and body hits are summed, 1 + 2 = 3 against a target of 2, and overshooting still
// completes, unlike the plain kills.
TEST_F(Counters, StagKillsCompleteAtOrPastTheTarget) {
  Hunt(2);
  DragonCounter::headshoots = 1;
  DragonCounter::bodyshoots = 2;
  Frame();
  EXPECT_TRUE(GUI_Controller::timerstop);
  EXPECT_EQ(E().FindObjectOfType<DragonCounter>()->totalkilled, 3);
  Seconds(2.1);
  EXPECT_TRUE(GUI_Controller::missionsuccess);
}

// One plain kill and one head hit make the label read 2, equal to the target, yet each group alone
// holds just 1 and neither test passes.
TEST_F(Counters, MixedGroupsAreNeverAddedForCompletion) {
  Hunt(2);
  DragonCounter::killedanimals = 1;
  DragonCounter::headshoots = 1;
  Seconds(3);
  EXPECT_FALSE(GUI_Controller::timerstop);
  // The HUD shows both groups together.
  const engine::Rect killsLabel = OnScreen({kW / 2 + 280, 36, 50, 60});
  bool shown = false;
  for (const auto& c : Drawn()) shown |= c.name == "countstyle" && c.rect == killsLabel && c.text == "2";
  EXPECT_TRUE(shown);
  EXPECT_FALSE(GUI_Controller::missionsuccess);
}

// With no kills and no target, 0 already meets 0. StartHunt isn't called, so the briefing does not
// hold this wait back.
TEST_F(Counters, TargetZeroCompletesTwoSecondsAfterTheSceneStarts) {
  DragonCounter::totalanimals = 0;
  Load("Level2");
  EXPECT_TRUE(GUI_Controller::timerstop);
  Seconds(1.9);
  EXPECT_FALSE(GUI_Controller::missionsuccess);
  Seconds(0.2);
  EXPECT_TRUE(GUI_Controller::missionsuccess);
}

TEST_F(Counters, SuccessOverridesAFailureRaisedMeanwhile) {
  Hunt(1);
  DragonCounter::killedanimals = 1;
  Frame();
  GUI_Controller::missionfailed = true;  // e.g. the health ran out during the wait
  Seconds(2.1);
  EXPECT_TRUE(GUI_Controller::missionsuccess);
  EXPECT_FALSE(GUI_Controller::missionfailed);
}

TEST_F(Counters, NewPurseGetsSixHundredAndTheBalanceIsMirroredEveryFrame) {
  Load("Level1");
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 600);
  EXPECT_EQ(Coins::earning, 600);

  PrefsStore::SetInt("Earnings", 1234);
  Frame();
  EXPECT_EQ(Coins::earning, 1234);

  // A purse spent to exactly nothing starts again at the next scene with coins.
  PrefsStore::SetInt("Earnings", 0);
  Load("Level1");
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 600);

  // A balance that is not zero survives the load, even one below the starting 600.
  PrefsStore::SetInt("Earnings", 75);
  Load("Level1");
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 75);
  EXPECT_EQ(Coins::earning, 75);
}

TEST_F(Counters, ScoreStartsAtZeroInEveryScene) {
  GUI_Score::score = 7;
  Load("Level3");
  EXPECT_EQ(GUI_Score::score, 0);
  GUI_Score::score = 2;
  Frames(10);
  EXPECT_EQ(GUI_Score::score, 2);
}

}  // namespace
