/*
 * Runs a hunt from briefing to payout: Awake resets the shared flags, the start button leads to
 * overmethod half a second later, Update counts whole seconds down and raises missionfailed once
 * none are left, and OnGUI draws whichever screens the flags call for. Components and screens talk
 * through static flags that outlive a scene load, so Awake has to put them back before each hunt.
 * The outcome is booked from inside the drawing code, guarded by adstatus so that repeated GUI
 * passes pay only once.
 */
#include "level/GUI_Controller.h"

#include <cmath>
#include <limits>
#include <string>

#include "ads/GoogleMobileAdsDemoScript.h"
#include "frame/Progress.h"
#include "frame/ScaledFrame.h"
#include "frame/TimedTransition.h"
#include "level/CareerProgress.h"
#include "level/CoinSums.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/NumberFormat.h"
#include "level/PlayerHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/BusyIndicatorApi.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

using namespace engine;

bool GUI_Controller::timerstop = false;
std::string GUI_Controller::hint;
int GUI_Controller::Reward = 0;
bool GUI_Controller::pause = false;
bool GUI_Controller::resume = false;
bool GUI_Controller::missionfailed = false;
bool GUI_Controller::missionsuccess = false;
bool GUI_Controller::gameover = true;
bool GUI_Controller::adstatus = false;
int GUI_Controller::adcount = 0;
int GUI_Controller::maxAds = 0;
GUI_Controller::TimeLimit GUI_Controller::time_Limit;
int GUI_Controller::_time_Limit = 0;

// The result goes into the static _time_Limit, since TimeLimit has no data of its own. The stored
// value is already lengthened, so assigning it back lengthens it again: 100 gives 116, and 116
// gives 135.
GUI_Controller::TimeLimit& GUI_Controller::TimeLimit::operator=(int requestedSeconds) {
  // Single precision on purpose: 100 * 1.17f lies just below 117 and gives 116.
  const float lengthened = static_cast<float>(requestedSeconds) * 1.17f;
  // Covers requests that come out below 23, zero and negative ones included: 19 becomes 22.23 and
  // so stays at 23.
  int whole = 23;
  if (lengthened >= 2147483648.0f)
    whole = std::numeric_limits<int>::max();  // a huge request saturates instead of overflowing
  else if (lengthened >= 23.0f)
    whole = static_cast<int>(lengthened);
  _time_Limit = whole;
  return *this;
}

// _time_Limit is written directly, because going through time_Limit would turn the 0 into 23.
void GUI_Controller::ResetStatics() {
  timerstop = false;
  hint.clear();
  Reward = 0;
  pause = false;
  resume = false;
  missionfailed = false;
  missionsuccess = false;
  gameover = true;
  adstatus = false;
  adcount = 0;
  maxAds = 0;
  _time_Limit = 0;
}

void GUI_Controller::RegisterStatics() {
  using engine::Statics;
  Statics::Bind("GUI_Controller.timerstop", timerstop);
  Statics::Bind("GUI_Controller.hint", hint);
  Statics::Bind("GUI_Controller.Reward", Reward);
  Statics::Bind("GUI_Controller.pause", pause);
  Statics::Bind("GUI_Controller.resume", resume);
  Statics::Bind("GUI_Controller.missionfailed", missionfailed);
  Statics::Bind("GUI_Controller.missionsuccess", missionsuccess);
  Statics::Bind("GUI_Controller.gameover", gameover);
  Statics::Bind("GUI_Controller.adstatus", adstatus);
  Statics::Bind("GUI_Controller.adcount", adcount);
  Statics::Bind("GUI_Controller.maxAds", maxAds);
  // Set through the property, so a script sees the same lengthening as the game.
  Statics::Register({"GUI_Controller.time_Limit", [] { return engine::StaticValue{int(time_Limit)}; },
                     [](const engine::StaticValue& v) {
                       // A float loses its fraction before it is lengthened, and the bound keeps
                       // that cast within int; NaN fails the comparison and is ignored, as is a
                       // value of another type.
                       if (const int* i = std::get_if<int>(&v)) time_Limit = *i;
                       else if (const float* f = std::get_if<float>(&v); f && std::fabs(*f) < 2.1e9f)
                         time_Limit = int(*f);
                     }});
}

// ---------------------------------------------------------------- life of the hunt

void GUI_Controller::Awake() {
  headbonus = otherbonus = 0;
  hidestart = false;
  upgradeshow = true;
  start = true;
  bonus = total = 0;

  // hint, time_Limit, Reward, adcount and maxAds aren't touched here, so this method leaves a
  // retry its briefing and its length.
  timerstop = false;
  gameover = true;
  adstatus = true;
  pause = false;
  resume = true;
  missionfailed = false;
  missionsuccess = false;
  // The retry and home buttons of the pause overlay leave the scale at 0, so a reloaded scene
  // would stand still without this.
  Time::setTimeScale(1);

  if (!GetComponent<AudioSource>())
    LOG_WARN("AUDIO: no audio source on '{}'; the HUD stays silent", gameObject().name());
  if (auto* ads = Ads()) ads->HideBanner();
}

void GUI_Controller::Start() { earn = 0; }

void GUI_Controller::Update() {
  // Whole seconds of scaled time: the count stands still while the game is paused.
  const int clock = int(std::floor(Time::timeAsDouble()));
  // timeCount is still 0 during the briefing, so returning here keeps the test below from failing
  // the hunt before it begins. The start second is taken afresh each frame, so time spent on the
  // briefing isn't counted: with a limit of 70, a at 12 and the clock at 15, 67 seconds are left.
  if (start) {
    a = clock;
    return;
  }
  // Holds its last value once the hunt is over or the timer is stopped, and the booking methods
  // later turn that value into the bonus.
  if (!gameover && !timerstop) timeCount = time_Limit - (clock - a);
  if (timeCount <= 0) missionfailed = true;

  if (PrefsStore::GetInt("FX") != 1) return;
  // The last five values, 4 down to 0, switch the warning on; a pause or the end of the hunt
  // switches it off.
  const bool warn = !pause && !gameover && timeCount >= 0 && timeCount <= 4;
  if (GameObject* tick = timeraudio.get()) {
    if (tick->activeSelf() != warn) tick->SetActive(warn);
  } else if (!warnedNoTimerAudio_) {
    warnedNoTimerAudio_ = true;
    LOG_WARN("AUDIO: no timeraudio object on '{}'; the countdown has no warning", gameObject().name());
  }
}

// Both flags drop together, so the next Update leaves its briefing branch and, with timerstop
// clear, computes timeCount before it tests for zero.
void GUI_Controller::overmethod() {
  start = false;
  gameover = false;
}

void GUI_Controller::waittoshow() { FPSInputController::firecount = 0; }

// The comparison is with Coins::earning, and the booking methods pass that figure plus the hunt's
// total, so only a positive total reaches the store.
void GUI_Controller::earnings(int money) {
  if (money > Coins::earning) PrefsStore::SetInt("Earnings", money);
}

void GUI_Controller::CheckLevel() {
  if (level > savedlevel) PrefsStore::SetInt("LastLevel", level);
}

// ---------------------------------------------------------------- booking

void GUI_Controller::BookSuccess() {
  using level::SaturatingAdd;
  using level::SaturatingMul;
  Play(completesound);
  // For example, 3 head shots, 2 killed animals, 1 body shot and 20 seconds left give 150 + 75 +
  // 200 = 425.
  headbonus = SaturatingMul(50, DragonCounter::headshoots);
  otherbonus = SaturatingMul(25, SaturatingAdd(DragonCounter::killedanimals, DragonCounter::bodyshoots));
  bonus = SaturatingMul(10, timeCount);
  total = SaturatingAdd(SaturatingAdd(headbonus, otherbonus), bonus);
  earn = SaturatingAdd(Coins::earning, total);
  earnings(earn);

  // Doesn't reach the store from here: RecordCareerProgress either returns early or replaces it
  // before calling CheckLevel.
  level = SceneDirector::activeSceneIndex() + 1;
  frame::UnlockAfterWin(SceneDirector::activeSceneName());
  RecordCareerProgress();
  adstatus = false;
  LOG_INFO("gamewin admob");
}

void GUI_Controller::RecordCareerProgress() {
  // The scene's build position says nothing about which of the 25 career missions was played in
  // it, so a career win records the progress value that lists the next mission instead, and the
  // stored value is the floor: replaying an early mission never takes the ladder back.
  const std::optional<int> mission = level::WonCareerMission(SceneDirector::activeSceneName());
  if (!mission) return;
  level = level::CareerProgressAfterWin(*mission);
  savedlevel = PrefsStore::GetInt("LastLevel");
  CheckLevel();
}

void GUI_Controller::BookFailure() {
  using level::SaturatingAdd;
  using level::SaturatingMul;
  // A hunt lost with 12 seconds left and 3 killed animals gives 120 + 150 = 270, while one that
  // ran down to 0 earns only for the animals. Head and body shots don't count here.
  bonus = SaturatingMul(10, timeCount);
  total = SaturatingAdd(bonus, SaturatingMul(50, DragonCounter::killedanimals));
  // A negative total is shown but never stored: the new balance would not exceed the old one.
  earn = SaturatingAdd(Coins::earning, total);
  earnings(earn);
  Play(failedsound);
  adstatus = false;
  if (auto* ads = Ads()) ads->ShowInterstitial();
  LOG_INFO("gamefail admob");
}

// ---------------------------------------------------------------- the GUI

void GUI_Controller::OnGUI() {
  const GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;

  // In the half second between the press on start and overmethod neither condition holds, so
  // neither the briefing nor the HUD is drawn.
  if (start && !hidestart) DrawBriefing(H);
  if (!start) DrawHud(W, H);
  if (pause) DrawPauseOverlay(W, H);
  // Success is handled first and clears the failure, so with both raised only success shows.
  if (missionsuccess) DrawSuccess(W, H);
  if (missionfailed) DrawFailure(W, H);

  frame::EndScaledFrame(saved);
}

void GUI_Controller::DrawBriefing(float H) {
  GUI::DrawTexture(Rect(0, H / 2 - 275, 500, 550), Startbg);
  GUI::Label(Rect(15, H / 2 - 120, 600, 80), hint, textstyle);
  GUI::Label(Rect(15, H / 2 - 30, 600, 80), "Upgrade your weapon for better\nperformance.", textstyle);
  if (GUI::Button(Rect(100, H - 180, 242, 74), startstyle)) {
    Invoke(&GUI_Controller::overmethod, 0.5f);
    // Takes the button away at once, so it can't be pressed again and schedule a second
    // overmethod.
    hidestart = true;
    if (auto* ads = Ads()) ads->HideBanner();
  }
}

void GUI_Controller::DrawHud(float W, float H) {
  GUI::DrawTexture(Rect(10, 15, 236, 170), counterbg);
  GUI::DrawTexture(Rect(W / 2 + 170, 15, 236, 96), healthbg);
  GUI::Label(Rect(120, 33, 60, 60), std::to_string(timeCount), Timerstyle);
  GUI::Label(Rect(103, 114, 60, 60), level::GeneralNumber(PlayerHealth::playerhealth) + " / 100", Timerstyle);
  const int kills = level::SaturatingAdd(
      level::SaturatingAdd(DragonCounter::killedanimals, DragonCounter::bodyshoots), DragonCounter::headshoots);
  GUI::Label(Rect(W / 2 + 280, 36, 50, 60), std::to_string(kills), countstyle);
  GUI::Label(Rect(W / 2 + 310, 36, 20, 60), "/", countstyle);
  GUI::Label(Rect(W / 2 + 340, 36, 50, 60), std::to_string(DragonCounter::totalanimals), countstyle);

  if (!resume || missionsuccess || missionfailed) return;
  if (GUI::Button(Rect(W - 120, 15, 108, 96), pausebtn)) {
    Click();
    gameover = true;
    Time::setTimeScale(0);
    resume = false;
    pause = true;
  }
  if (FPSInputController::firecount > 1 && upgradeshow) {
    GUI::DrawTexture(Rect(10, H / 2 - 70, 280, 140), upgradeweapongtexture);
    // Scheduled on every pass while the prompt shows; each run clears the miss count again.
    Invoke(&GUI_Controller::waittoshow, 2.0f);
  }
}

void GUI_Controller::DrawPauseOverlay(float W, float H) {
  GUI::DrawTexture(Rect(0, 0, W, H), pausedTexture);
  if (GUI::Button(Rect(40, H - 97, 200, 80), resumestyle)) {
    Click();
    // Undoes the four changes of the pause button; gameover has to drop too, or the countdown
    // would stay frozen after the time scale returns.
    gameover = false;
    Time::setTimeScale(1);
    resume = true;
    pause = false;
  }
  if (GUI::Button(Rect(W / 2 - 100, H - 97, 200, 80), retrystyle)) {
    if (auto* ads = Ads()) ads->ShowInterstitial();
    Click();
    // pause stays set and the time scale stays 0 until Awake of the reloaded scene resets both.
    BusyAndReload();
  }
  HomeButton(W, H);
}

void GUI_Controller::DrawSuccess(float W, float H) {
  // Every pass, not every frame: a loaded interstitial is asked for every second pass.
  maxAds = level::SaturatingAdd(maxAds, 1);
  if (maxAds >= 2) {
    maxAds = 0;
    if (auto* ads = Ads()) ads->ShowInterstitial();
  }
  gameover = true;
  // Repeated on every pass, because Update raises the flag each frame while timeCount is 0 or
  // less, and OnGUI would then draw the failure screen on top.
  missionfailed = false;
  // Booked before the labels, so even the first pass shows the final figures.
  if (adstatus) BookSuccess();

  GUI::DrawTexture(Rect(0, 0, W, H), gameoverTexture);
  GUI::Label(Rect(W / 2 - 60, H / 2 - 45, 130, 20), "Head Shot: " + std::to_string(headbonus), rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 10, 130, 20), "Other Shot: " + std::to_string(otherbonus), rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 65, 130, 20), "Bonos Shot: " + std::to_string(bonus), rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 120, 130, 20), "Total: " + std::to_string(total), rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 175, 130, 20), "Earned: " + std::to_string(earn), rewardstyle);
  GUI::DrawTexture(Rect(W / 2 - 235.5f, H / 2 - 180, 471, 65), completedtext);

  if (GUI::Button(Rect(40, H - 97, 200, 80), nextstyle)) {
    Click();
    frame::BusyAndLoad(BusyStyle::Small, "LevelSelection");
  }
  if (GUI::Button(Rect(W / 2 - 100, H - 97, 200, 80), retrystyle)) {
    Click();
    BusyAndReload();
  }
  HomeButton(W, H);
}

void GUI_Controller::DrawFailure(float W, float H) {
  gameover = true;
  // adstatus is shared with the success screen, so one hunt can be booked as only one of the two
  // outcomes.
  if (adstatus) BookFailure();

  GUI::DrawTexture(Rect(0, 0, W, H), gameoverTexture);
  GUI::Label(Rect(W / 2 - 60, H / 2 - 45, 130, 20), "Kills: " + std::to_string(DragonCounter::killedanimals),
             rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 10, 130, 20), "Reward: " + std::to_string(bonus), rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 65, 130, 20), "Total: " + std::to_string(total), rewardstyle);
  GUI::Label(Rect(W / 2 - 60, H / 2 + 120, 130, 20), "Earned: " + std::to_string(earn), rewardstyle);
  GUI::DrawTexture(Rect(W / 2 - 185, H / 2 - 180, 370, 60), failedtext);

  if (GUI::Button(Rect(W / 2 + 190, H / 2 - 20, 300, 150), upgradebtn)) {
    Click();
    adcount = level::SaturatingAdd(adcount, 1);
    frame::BusyAndLoad(BusyStyle::Small, "GunSelection");
  }
  if (GUI::Button(Rect(40, H - 97, 200, 80), retrystyle)) {
    Click();
    adcount = level::SaturatingAdd(adcount, 1);
    BusyAndReload();
  }
  HomeButton(W, H);
}

void GUI_Controller::HomeButton(float W, float H) {
  if (!GUI::Button(Rect(W - 240, H - 97, 200, 80), homestyle)) return;
  Click();
  // The time scale stays as it is: the main menu puts it back to 1.
  if (leavingForMenu) leavingForMenu();
  frame::BusyAndLoad(BusyStyle::Small, "Newmenu");
}

// ---------------------------------------------------------------- helpers

void GUI_Controller::BusyAndReload() {
  Handheld::SetActivityIndicatorStyle(BusyStyle::Small);
  Handheld::StartActivityIndicator();
  SceneDirector::LoadScene(SceneDirector::activeSceneIndex());
}

void GUI_Controller::Click() { Play(btnaudio); }

void GUI_Controller::Play(const AudioClip* clip) {
  if (PrefsStore::GetInt("FX") != 1) return;
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

// Looks the manager up on each call and may return null, so callers test the result; the warning
// is logged once per HUD.
GoogleMobileAdsDemoScript* GUI_Controller::Ads() {
  GoogleMobileAdsDemoScript* ads = GoogleMobileAdsDemoScript::_AdMobInstance;
  if (!ads && !warnedNoAds_) {
    warnedNoAds_ = true;
    LOG_WARN("ADS: no advertisement manager for the HUD on '{}'; banner and interstitial calls are skipped",
             gameObject().name());
  }
  return ads;
}
