// The life of one hunt on the HUD: briefing, start, countdown, pause and resume, the clock running
// out, and the buttons that leave the level.
#include "level/GUI_Controller.h"

#include <gtest/gtest.h>

#include "level/HudFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace {

using engine::Log;
using engine::PrefsStore;
using engine::Time;

// The tests drive the HUD as a player would, tapping button rectangles and letting frames pass,
// then read the static flags and the list of drawn elements. Those statics outlive a scene, so
// values meant for a level are set before Load, and outcome flags after it, since a new HUD clears
// them. The same rectangle serves different buttons: kLeftButton is resume on the pause screen,
// retry after a failure and next after a success.
class HudFlow : public testsupport::HudFixture {};

TEST_F(HudFlow, BriefingShowsTheMissionAndHoldsTheClock) {
  GUI_Controller::hint = "Hunt Two Wolf's by sniper gun.";
  GUI_Controller::time_Limit = 60;  // 70 s
  Load("Level1");
  Seconds(5);

  GUI_Controller& hud = Hud();
  EXPECT_TRUE(hud.start);
  // gameover does not mean the hunt was lost. It is true during the briefing, the pause and after
  // a failure, and false while the hunt is live.
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_TRUE(GUI_Controller::resume);
  EXPECT_TRUE(GUI_Controller::adstatus);
  EXPECT_EQ(hud.a, int(Time::time()));  // the count's origin follows the clock until the start

  const auto* panel = Find("Startbg");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rect, OnScreen({0, kH / 2 - 275, 500, 550}));
  const auto* hint = Find("textstyle", GUI_Controller::hint);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->rect, OnScreen({15, kH / 2 - 120, 600, 80}));
  const auto* tip = Find("textstyle", "Upgrade your weapon for better\nperformance.");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->rect, OnScreen({15, kH / 2 - 30, 600, 80}));
  const auto* start = Find("startstyle");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->rect, OnScreen(kStart));
  EXPECT_EQ(start->text, "");
  // Nothing of the hunt shows under the briefing.
  EXPECT_EQ(Find("counterbg"), nullptr);
  EXPECT_EQ(Find("pausebtn"), nullptr);
  EXPECT_TRUE(Log::Contains("-----HideBanner-------"));
}

TEST_F(HudFlow, StartPauseAndResumeFreezeAndContinueTheCountdown) {
  GUI_Controller::time_Limit = 60;  // 70 s
  Load("Level1");
  Seconds(3);

  TapCentre(kStart);
  GUI_Controller& hud = Hud();
  EXPECT_TRUE(hud.hidestart);
  EXPECT_TRUE(hud.start);  // overmethod runs half a second later
  EXPECT_EQ(Find("Startbg"), nullptr);
  EXPECT_EQ(Find("counterbg"), nullptr);
  // The tap only schedules the start. Checks at about 0.4 and 0.6 seconds bracket the half-second
  // delay, so start must still hold at the first and be gone at the second.
  Seconds(0.4);
  EXPECT_TRUE(hud.start);
  Seconds(0.2);
  EXPECT_FALSE(hud.start);
  EXPECT_FALSE(GUI_Controller::gameover);

  Seconds(10);
  // The limit of 70 seconds less the ten just played leaves 60. The seconds spent reading the
  // briefing cost nothing, because the count's origin moved along with the clock.
  EXPECT_EQ(hud.timeCount, 60);
  ASSERT_NE(Find("counterbg"), nullptr);
  EXPECT_EQ(Find("counterbg")->rect, OnScreen({10, 15, 236, 170}));
  EXPECT_EQ(Find("healthbg")->rect, OnScreen({kW / 2 + 170, 15, 236, 96}));
  ASSERT_NE(Find("Timerstyle", "60"), nullptr);
  EXPECT_EQ(Find("Timerstyle", "60")->rect, OnScreen({120, 33, 60, 60}));
  ASSERT_NE(Find("Timerstyle", "100 / 100"), nullptr);
  EXPECT_EQ(Find("Timerstyle", "100 / 100")->rect, OnScreen({103, 114, 60, 60}));
  // The kill count, the slash and the target are three labels, placed 30 units apart, so each has
  // to be looked up by its own text.
  EXPECT_EQ(Find("countstyle", "0")->rect, OnScreen({kW / 2 + 280, 36, 50, 60}));
  EXPECT_EQ(Find("countstyle", "/")->rect, OnScreen({kW / 2 + 310, 36, 20, 60}));
  EXPECT_EQ(Find("countstyle", "3")->rect, OnScreen({kW / 2 + 340, 36, 50, 60}));
  ASSERT_NE(Find("pausebtn"), nullptr);
  EXPECT_EQ(Find("pausebtn")->rect, OnScreen(kPause));

  TapCentre(kPause);
  EXPECT_TRUE(GUI_Controller::pause);
  EXPECT_FALSE(GUI_Controller::resume);
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Pausing sets the time scale to 0, which stops the clock the countdown is measured by. Twenty
  // seconds of frames must therefore leave this value alone, and after resuming, five seconds must
  // take off exactly five.
  const int frozen = hud.timeCount;
  Seconds(20);
  EXPECT_EQ(hud.timeCount, frozen);
  ASSERT_NE(Find("pausedTexture"), nullptr);
  EXPECT_EQ(Find("pausedTexture")->rect, OnScreen({0, 0, kW, kH}));
  EXPECT_EQ(Find("resumestyle")->rect, OnScreen(kLeftButton));
  EXPECT_EQ(Find("retrystyle")->rect, OnScreen(kMiddleButton));
  EXPECT_EQ(Find("homestyle")->rect, OnScreen(kHome));
  EXPECT_EQ(Find("pausebtn"), nullptr);
  // The HUD stays under the overlay.
  EXPECT_NE(Find("Timerstyle", std::to_string(frozen)), nullptr);

  TapCentre(kLeftButton);
  EXPECT_FALSE(GUI_Controller::pause);
  EXPECT_TRUE(GUI_Controller::resume);
  EXPECT_FALSE(GUI_Controller::gameover);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Find("pausedTexture"), nullptr);
  EXPECT_EQ(hud.timeCount, frozen);
  Seconds(5);
  EXPECT_EQ(hud.timeCount, frozen - 5);
}

// The two-second wait runs on scaled time too. One second passes before the pause and half a
// second after it, about 1.5 in total, so success is still due; another second carries it past 2.
// Had the 30 paused seconds counted, success would have come under the overlay.
TEST_F(HudFlow, PauseHoldsTheCompletionWait) {
  DragonCounter::totalanimals = 1;
  Load("Level5");
  StartHunt();
  DragonCounter::killedanimals = 1;
  Frame();
  EXPECT_TRUE(GUI_Controller::timerstop);
  Seconds(1);
  TapCentre(kPause);
  Seconds(30);
  EXPECT_FALSE(GUI_Controller::missionsuccess);
  TapCentre(kLeftButton);
  Seconds(0.5);
  EXPECT_FALSE(GUI_Controller::missionsuccess);
  Seconds(1);
  EXPECT_TRUE(GUI_Controller::missionsuccess);
  EXPECT_NE(Find("completedtext"), nullptr);
}

// The clock is 23 seconds, so 22 leave the hunt alive and 23.5 end it. What follows is a one-time
// booking: sound, log line and one advertisement request must not repeat on later frames, though
// the failure screen is redrawn on each of them.
TEST_F(HudFlow, ClockRunningOutFailsOnceThenRetryAndHome) {
  GUI_Controller::time_Limit = 10;  // 23 s
  Load("Level1");
  StartHunt();
  Seconds(22);
  EXPECT_FALSE(GUI_Controller::missionfailed);
  Seconds(1.5);
  ASSERT_TRUE(GUI_Controller::missionfailed);
  GUI_Controller& hud = Hud();
  EXPECT_EQ(hud.timeCount, 0);
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_FALSE(GUI_Controller::adstatus);
  EXPECT_EQ(Log::Count("gamefail admob"), 1u);
  EXPECT_EQ(AdRequests(), 1u);
  auto* source = hud.GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->lastOneShot(), hud.failedsound);

  // No kills earn no reward, so the total is 0, while Earned shows the whole purse, here the 600
  // that a new one starts with.
  for (const char* text : {"Kills: 0", "Reward: 0", "Total: 0", "Earned: 600"})
    EXPECT_NE(Find("rewardstyle", text), nullptr) << text;
  EXPECT_EQ(Find("rewardstyle", "Kills: 0")->rect, OnScreen({kW / 2 - 60, kH / 2 - 45, 130, 20}));
  EXPECT_EQ(Find("rewardstyle", "Earned: 600")->rect, OnScreen({kW / 2 - 60, kH / 2 + 120, 130, 20}));
  EXPECT_EQ(Find("gameoverTexture")->rect, OnScreen({0, 0, kW, kH}));
  EXPECT_EQ(Find("failedtext")->rect, OnScreen({kW / 2 - 185, kH / 2 - 180, 370, 60}));
  EXPECT_EQ(Find("upgradebtn")->rect, OnScreen(kUpgrade));
  EXPECT_EQ(Find("retrystyle")->rect, OnScreen(kLeftButton));
  EXPECT_EQ(Find("homestyle")->rect, OnScreen(kHome));
  EXPECT_EQ(Find("completedtext"), nullptr);
  EXPECT_EQ(Find("pausebtn"), nullptr);

  // Booked once: more frames add nothing.
  Seconds(2);
  EXPECT_EQ(Log::Count("gamefail admob"), 1u);
  EXPECT_EQ(AdRequests(), 1u);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 600);

  // Comparing with the count before the tap proves that a single press reloads once, even though
  // the tap spans more than one frame.
  const auto loads = E().sceneLoadCount();
  TapCentre(kLeftButton);
  EXPECT_EQ(E().sceneLoadCount(), loads + 1);
  EXPECT_EQ(E().activeSceneName(), "Level1");
  EXPECT_EQ(E().activeSceneIndex(), 1);
  EXPECT_EQ(GUI_Controller::adcount, 1);
  EXPECT_TRUE(E().busy().active());
  EXPECT_EQ(E().busy().style(), engine::BusyStyle::Small);
  Frame();
  EXPECT_TRUE(Hud().start);
  EXPECT_FALSE(GUI_Controller::missionfailed);
  EXPECT_NE(Find("Startbg"), nullptr);

  // The time limit is static and survives the retry, so the second hunt again lasts 23 seconds and
  // 24 are enough to fail it.
  StartHunt();
  Seconds(24);
  ASSERT_TRUE(GUI_Controller::missionfailed);
  TapCentre(kHome);
  EXPECT_EQ(E().activeSceneName(), "Newmenu");
  EXPECT_FALSE(MenuScript::gamestart);
}

// Raising missionfailed by hand brings up the failure screen without waiting for the clock. The
// flag is set after the start, as loading a level would reset it.
TEST_F(HudFlow, FailureUpgradeLeavesForTheGunShop) {
  GUI_Controller::time_Limit = 0;  // 23 s
  Load("Level2");
  StartHunt();
  GUI_Controller::missionfailed = true;
  Frame();
  TapCentre(kUpgrade);
  EXPECT_EQ(E().activeSceneName(), "GunSelection");
  EXPECT_EQ(GUI_Controller::adcount, 1);
}

TEST_F(HudFlow, UnsetTimeLimitFailsOnTheFirstLiveFrame) {
  // Assigning through time_Limit turns even 0 into a 23-second hunt, as other tests here rely on.
  // Writing _time_Limit directly leaves a real 0.
  GUI_Controller::_time_Limit = 0;  // no selection screen set it
  Load("Level4");
  Seconds(3);
  EXPECT_FALSE(GUI_Controller::missionfailed);  // never while the briefing is up
  TapCentre(kStart);
  // The start takes effect half a second after the tap, so the hunt is not yet live at this point.
  // The two frames that follow make it live and let the empty clock be noticed.
  Seconds(0.5);
  EXPECT_FALSE(GUI_Controller::missionfailed);
  Frames(2);
  EXPECT_TRUE(GUI_Controller::missionfailed);
}

// The success flag is raised directly, without kills. Leaving by retry builds a new HUD with the
// flag cleared, so it has to be raised again before the next button can be tried.
TEST_F(HudFlow, SuccessScreenLeavesByNextRetryOrHome) {
  Load("Level3");
  StartHunt();
  GUI_Controller::missionsuccess = true;
  Frame();
  EXPECT_EQ(Find("completedtext")->rect, OnScreen({kW / 2 - 235.5f, kH / 2 - 180, 471, 65}));
  EXPECT_EQ(Find("nextstyle")->rect, OnScreen(kLeftButton));
  EXPECT_EQ(Find("retrystyle")->rect, OnScreen(kMiddleButton));
  EXPECT_EQ(Find("homestyle")->rect, OnScreen(kHome));
  EXPECT_EQ(Log::Count("gamewin admob"), 1u);
  auto* source = Hud().GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->lastOneShot(), Hud().completesound);

  // The interstitial is asked for on every second GUI pass: layout and repaint make two a frame.
  const std::size_t before = AdRequests();
  Frames(10);
  EXPECT_EQ(AdRequests(), before + 10);

  // Retry from here reloads without an advertisement of its own.
  const std::size_t beforeRetry = AdRequests();
  // Two frames of three passes make six GUI passes, and asking on every second one gives three
  // requests. A fourth would mean the retry button had asked as well.
  TapCentre(kMiddleButton);  // two frames of three passes: the throttle alone asks three times
  EXPECT_EQ(E().activeSceneName(), "Level3");
  EXPECT_EQ(AdRequests(), beforeRetry + 3);
  Frame();
  GUI_Controller::missionsuccess = true;
  Frame();
  TapCentre(kLeftButton);
  EXPECT_EQ(E().activeSceneName(), "LevelSelection");
}

// Leaving from the pause does not restart time: the menu scene is entered with the scale still at
// 0. A level's HUD sets it back to 1 when created, but the menu has to do so for itself.
TEST_F(HudFlow, HomeFromThePauseLeavesTheTimeScaleToTheMenu) {
  Load("Level6");
  StartHunt();
  TapCentre(kPause);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  TapCentre(kHome);
  EXPECT_EQ(E().activeSceneName(), "Newmenu");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(MenuScript::gamestart);
}

// The scene named Level9 sits at index 8, while Level1 sits at index 1, so an index cannot be
// worked out from the number in a name. Retry has to reload the position it is in.
TEST_F(HudFlow, RetryFromThePauseAsksForAnInterstitialAndReloadsByPosition) {
  Load("Level9");
  StartHunt();
  TapCentre(kPause);
  const std::size_t before = AdRequests();
  TapCentre(kMiddleButton);
  EXPECT_EQ(AdRequests(), before + 1);
  EXPECT_EQ(E().activeSceneIndex(), 8);
  EXPECT_EQ(E().activeSceneName(), "Level9");
  Frame();
  EXPECT_EQ(Time::timeScale(), 1.0f);  // the new HUD runs the clock again
  EXPECT_TRUE(Hud().start);
}

TEST_F(HudFlow, WarningTicksForTheLastSecondsOnlyWhileLiveAndOnlyWithSound) {
  GUI_Controller::time_Limit = 0;  // 23 s
  Load("Level1");
  // The tick is an object of its own that the HUD switches on and off. Its source loops, so
  // activity of the object decides whether it is heard.
  engine::GameObject* tick = Hud().timeraudio.get();
  ASSERT_NE(tick, nullptr);
  auto* source = tick->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_FALSE(tick->activeSelf());

  StartHunt();
  // From 23 seconds, 16.5 played leave 6.5, shown as 6, and the tick is still silent. Two more
  // seconds bring the count to 4, where it must be running.
  Seconds(16.5);
  EXPECT_EQ(Hud().timeCount, 6);
  EXPECT_FALSE(tick->activeSelf());
  Seconds(2);
  EXPECT_EQ(Hud().timeCount, 4);
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_TRUE(source->isPlaying());

  TapCentre(kPause);
  // The pause is raised by the tap, but the tick is switched by the countdown, so one more frame
  // is needed before the object goes inactive. Resuming needs the same extra frame.
  Frame();  // the next countdown step sees the pause
  EXPECT_FALSE(tick->activeSelf());
  EXPECT_FALSE(source->isPlaying());
  TapCentre(kLeftButton);
  Frame();
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_TRUE(source->isPlaying());

  // Once failed, the hunt is over and the tick stops.
  Seconds(5);
  EXPECT_TRUE(GUI_Controller::missionfailed);
  EXPECT_FALSE(tick->activeSelf());

  // With sound effects off the object is left alone, silent as the scene made it.
  PrefsStore::SetInt("FX", 0);
  Load("Level1");
  StartHunt();
  Seconds(20);
  // This guards the check below it: a silent tick proves something only when the count is low
  // enough for it to have sounded, as it did at 4 above.
  ASSERT_LE(Hud().timeCount, 4);
  EXPECT_FALSE(Hud().timeraudio->activeSelf());
  EXPECT_EQ(Hud().GetComponent<engine::AudioSource>()->oneShotCount(), 0);
}

// One miss shows nothing and the second brings the prompt. Its removal works by setting firecount
// back to 0, so the misses are counted afresh afterwards.
TEST_F(HudFlow, UpgradePromptAfterTwoMissesGoesAboutTwoSecondsLater) {
  Load("Level4");
  StartHunt();
  FPSInputController::firecount = 1;
  Frame();
  EXPECT_EQ(Find("upgradeweapongtexture"), nullptr);
  FPSInputController::firecount = 2;
  Frame();
  ASSERT_NE(Find("upgradeweapongtexture"), nullptr);
  EXPECT_EQ(Find("upgradeweapongtexture")->rect, OnScreen({10, kH / 2 - 70, 280, 140}));
  Seconds(1.9);
  EXPECT_NE(Find("upgradeweapongtexture"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(FPSInputController::firecount, 0);
  EXPECT_EQ(Find("upgradeweapongtexture"), nullptr);
}

TEST_F(HudFlow, HealthLabelUsesTheGeneralNumberFormat) {
  PlayerHealth::playerhealth = 12;
  Load("Level1");
  EXPECT_EQ(PlayerHealth::playerhealth, 100.0f);  // a level starts at full health
  StartHunt();
  // None of these values is exact as a float, so the label must round to the short form instead of
  // printing stray digits. The negative case shows that health below zero is printed as it is, not
  // raised to 0.
  const std::pair<float, const char*> cases[] = {{99.2f, "99.2 / 100"}, {98.4f, "98.4 / 100"}, {-0.3f, "-0.3 / 100"}};
  for (auto [health, label] : cases) {
    PlayerHealth::playerhealth = health;
    Frame();
    EXPECT_NE(Find("Timerstyle", label), nullptr) << label;
  }
}

// Every flag starts at the opposite of what a new hunt needs, and time is stopped, so a reset left
// out would show. The score and the time scale belong to the same fresh start.
TEST_F(HudFlow, ResetsTheHuntStateWhenCreated) {
  GUI_Controller::timerstop = GUI_Controller::pause = GUI_Controller::missionfailed = true;
  GUI_Controller::missionsuccess = true;
  GUI_Controller::resume = GUI_Controller::adstatus = false;
  GUI_Score::score = 9;
  Time::setTimeScale(0);
  Load("Level8");
  EXPECT_FALSE(GUI_Controller::timerstop);
  EXPECT_FALSE(GUI_Controller::pause);
  EXPECT_FALSE(GUI_Controller::missionfailed);
  EXPECT_FALSE(GUI_Controller::missionsuccess);
  EXPECT_TRUE(GUI_Controller::resume);
  EXPECT_TRUE(GUI_Controller::adstatus);
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_EQ(GUI_Score::score, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Hud().earn, 0);
  EXPECT_EQ(Hud().savedlevel, 1);
}

}  // namespace
