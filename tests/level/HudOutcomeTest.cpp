// What the HUD books when a hunt ends: the payout on both screens, which screen wins when both
// outcomes are raised, and the guard that books only the first outcome.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "level/CoinSums.h"
#include "level/HudFixture.h"

namespace {

using engine::Log;
using engine::PrefsStore;

// Plays a hunt up to its end screen and checks the money booked, the texts drawn and the progress
// keys raised. HuntWithSecondsLeft loads and starts the hunt and fixes the clock; a test then
// writes the kill counters, raises an outcome flag and runs one frame, in which the HUD both books
// and draws. Counters and flags are static and the purse is in PrefsStore, so the counters have to
// be written before that frame. The last tests push counters and sums to the limits of int.
class HudOutcome : public testsupport::HudFixture {
 protected:
  // Into the hunt with the countdown frozen at `secondsLeft`, as it is once an outcome is up.
  void HuntWithSecondsLeft(int secondsLeft) {
    Load("Level5");
    StartHunt();
    // Without the stop, the frames a test runs could change the seconds that the payout is worked
    // out from.
    GUI_Controller::timerstop = true;
    Hud().timeCount = secondsLeft;
  }
};

struct PayoutCase {
  const char* name;
  bool success;
  int head, body, killed, secondsLeft, balance;
  // The first two are compared on success only, as the failure screen shows kills and reward
  // instead. Here total is this hunt's pay and earn is the purse plus that pay.
  int headbonus, otherbonus, bonus, total, earn;
  int stored;  // "Earnings" afterwards
};

TEST_F(HudOutcome, PayoutTable) {
  // Success pays 50 a head shot, 25 for each body shot or plain kill and 10 a second: 2 heads, 1
  // body and 15 s give 100 + 25 + 150 = 275. Failure pays 50 a plain kill and 10 a second: 1 kill
  // and 12 s give 50 + 120 = 170.
  const PayoutCase cases[] = {
      {"plain kills, clock at zero", true, 0, 0, 3, 0, 600, 0, 75, 0, 75, 675, 675},
      {"stag head and body shots with seconds left", true, 2, 1, 0, 15, 600, 100, 25, 150, 275, 875, 875},
      {"mixed, on a larger purse", true, 1, 2, 1, 40, 5000, 50, 75, 400, 525, 5525, 5525},
      {"failure by the clock pays the kills only", false, 0, 0, 2, 0, 600, 0, 0, 0, 100, 700, 700},
      {"failure by health pays ten a second", false, 0, 0, 1, 12, 600, 0, 0, 120, 170, 770, 770},
      {"failure counts plain kills only: stags pay nothing", false, 1, 1, 0, 0, 600, 0, 0, 0, 0, 600, 600},
      {"failure booked a second late: shown, not stored", false, 0, 0, 0, -1, 600, 0, 0, -10, -10, 590, 600},
      {"a purse near the top saturates", true, 2, 0, 0, 10, INT_MAX - 50, 100, 0, 100, 200, INT_MAX, INT_MAX},
  };
  for (const PayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsStore::SetInt("Earnings", c.balance);
    HuntWithSecondsLeft(c.secondsLeft);
    // The counters are static and would carry over from the previous case, so all three are
    // written for each row.
    DragonCounter::headshoots = c.head;
    DragonCounter::bodyshoots = c.body;
    DragonCounter::killedanimals = c.killed;
    (c.success ? GUI_Controller::missionsuccess : GUI_Controller::missionfailed) = true;
    Frame();

    GUI_Controller& hud = Hud();
    EXPECT_EQ(hud.bonus, c.bonus);
    EXPECT_EQ(hud.total, c.total);
    EXPECT_EQ(hud.earn, c.earn);
    EXPECT_EQ(PrefsStore::GetInt("Earnings"), c.stored);
    EXPECT_FALSE(GUI_Controller::adstatus);
    const std::string earned = "Earned: " + std::to_string(c.earn), total = "Total: " + std::to_string(c.total);
    EXPECT_NE(Find("rewardstyle", earned), nullptr) << earned;
    EXPECT_NE(Find("rewardstyle", total), nullptr) << total;
    if (c.success) {
      EXPECT_EQ(hud.headbonus, c.headbonus);
      EXPECT_EQ(hud.otherbonus, c.otherbonus);
      EXPECT_NE(Find("rewardstyle", "Head Shot: " + std::to_string(c.headbonus)), nullptr);
      EXPECT_NE(Find("rewardstyle", "Other Shot: " + std::to_string(c.otherbonus)), nullptr);
      EXPECT_NE(Find("rewardstyle", "Bonos Shot: " + std::to_string(c.bonus)), nullptr);
    } else {
      EXPECT_NE(Find("rewardstyle", "Kills: " + std::to_string(c.killed)), nullptr);
      EXPECT_NE(Find("rewardstyle", "Reward: " + std::to_string(c.bonus)), nullptr);
    }
    // Booked once, however long the screen stays up.
    Frames(30);
    EXPECT_EQ(PrefsStore::GetInt("Earnings"), c.stored);
    EXPECT_EQ(hud.earn, c.earn);
  }
}

TEST_F(HudOutcome, BothFlagsOnOnePassShowAndBookOnlyTheSuccess) {
  PrefsStore::SetInt("Staglevel3", 1);  // a level of "Level5"
  HuntWithSecondsLeft(20);
  DragonCounter::headshoots = 1;
  GUI_Controller::missionsuccess = true;
  GUI_Controller::missionfailed = true;
  Frame();
  EXPECT_FALSE(GUI_Controller::missionfailed);
  EXPECT_NE(Find("completedtext"), nullptr);
  EXPECT_EQ(Find("failedtext"), nullptr);
  EXPECT_EQ(Find("upgradebtn"), nullptr);
  EXPECT_FALSE(HasText("Kills: 0"));
  EXPECT_EQ(Log::Count("gamewin admob"), 1u);
  EXPECT_EQ(Log::Count("gamefail admob"), 0u);
  // One head shot and 20 s give 50 + 200; the failure screen's pay is not added.
  EXPECT_EQ(Hud().total, 250);
  EXPECT_EQ(PrefsStore::GetInt("StagLevelCompleted"), 4);
}

TEST_F(HudOutcome, SuccessAfterABookedFailureKeepsTheFailuresFiguresAndUnlocksNothing) {
  PrefsStore::SetInt("Staglevel3", 1);
  HuntWithSecondsLeft(7);
  DragonCounter::killedanimals = 2;
  GUI_Controller::missionfailed = true;
  Frame();
  // Two kills and 7 s give 100 + 70 under the failure rates.
  ASSERT_EQ(Hud().total, 170);
  const int stored = PrefsStore::GetInt("Earnings");

  DragonCounter::headshoots = 3;
  GUI_Controller::missionsuccess = true;
  Frame();
  EXPECT_NE(Find("completedtext"), nullptr);
  EXPECT_NE(Find("rewardstyle", "Total: 170"), nullptr);
  // The three head shots added after the booking would show as 150 if the success screen worked
  // its figures out again.
  EXPECT_NE(Find("rewardstyle", "Head Shot: 0"), nullptr);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), stored);
  EXPECT_EQ(PrefsStore::GetInt("StagLevelCompleted"), 0);
  EXPECT_EQ(Log::Count("gamewin admob"), 0u);
}

TEST(CoinSums, SaturateAtBothEnds) {
  using level::SaturatingAdd;
  using level::SaturatingMul;
  EXPECT_EQ(SaturatingAdd(600, 275), 875);
  EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MAX - 5, 10), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
  // Operands of opposite sign cannot overflow, so the exact sum must come back unclamped.
  EXPECT_EQ(SaturatingAdd(INT_MAX, INT_MIN), -1);
  EXPECT_EQ(SaturatingMul(50, 7), 350);
  EXPECT_EQ(SaturatingMul(10, INT_MAX / 5), INT_MAX);
  EXPECT_EQ(SaturatingMul(10, INT_MIN / 5), INT_MIN);
  // Two negative factors overflow upwards, so the clamp has to follow the sign of the product, not
  // that of an operand.
  EXPECT_EQ(SaturatingMul(-10, INT_MIN / 5), INT_MAX);
  EXPECT_EQ(SaturatingMul(10, -3), -30);
}

// Counters that ran away (a script or a broken scene) still pay the most a purse can hold.
TEST_F(HudOutcome, SuccessScreenThrottleSaturatesAtTheLargestCount) {
  HuntWithSecondsLeft(10);
  GUI_Controller::missionsuccess = true;
  Frame();
  GUI_Controller::maxAds = INT_MAX;  // as a script may set it
  // Taken after the frame that booked the win, so that frame's own requests are not counted.
  const std::size_t before = AdRequests();
  Frame();
  // Adding one to INT_MAX would be signed overflow; the count must instead come back to 0 or 1.
  EXPECT_GE(GUI_Controller::maxAds, 0);
  EXPECT_LT(GUI_Controller::maxAds, 2);
  EXPECT_GT(AdRequests(), before) << "the throttle still asks";
}

TEST_F(HudOutcome, HugeCountersSaturateThePayout) {
  // The seconds are multiplied by 10, so this value strains the time bonus as well as the shot
  // counts.
  HuntWithSecondsLeft(INT_MAX);
  DragonCounter::headshoots = INT_MAX;
  DragonCounter::bodyshoots = INT_MAX;
  DragonCounter::killedanimals = INT_MAX;
  GUI_Controller::missionsuccess = true;
  Frame();
  EXPECT_EQ(Hud().headbonus, INT_MAX);
  EXPECT_EQ(Hud().otherbonus, INT_MAX);
  EXPECT_EQ(Hud().total, INT_MAX);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), INT_MAX);
  EXPECT_NE(Find("countstyle", std::to_string(INT_MAX)), nullptr);
}

}  // namespace
