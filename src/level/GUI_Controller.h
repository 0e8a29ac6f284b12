// The mission HUD: briefing, countdown, heads-up display, pause overlay, and the two outcome
// screens with the payout, the unlocking of the next level and the advertisement calls.
// Its statics are the shared state of a hunt: the selection screens, the level's components and
// the animals exchange it through them, and it survives scene loads.
// Hooks: Awake, Start, Update, OnGUI.
#pragma once

#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

class GoogleMobileAdsDemoScript;

class GUI_Controller : public engine::Component {
 public:
  static bool timerstop;       // freezes the countdown once the kill target is reached
  static std::string hint;     // the level's briefing text
  static int Reward;           // written by the career ladder
  static bool pause;           // the pause overlay is up
  static bool resume;          // the pause button is offered
  static bool missionfailed;
  static bool missionsuccess;
  static bool gameover;        // the hunt is not live; true from the start of the process
  static bool adstatus;        // the outcome has not been booked yet
  static int adcount;          // upgrade and retry presses on the failure screen
  static int maxAds;           // throttle for the success screen's interstitial

  // Length of the hunt in whole seconds. Every request is lengthened by 17 % in single precision
  // and truncated, and no hunt is shorter than 23 s: 60 -> 70, 100 -> 116, 10 -> 23.
  struct TimeLimit {
    TimeLimit& operator=(int requestedSeconds);
    operator int() const { return _time_Limit; }  // NOLINT: reads like the plain field it stands for
  };
  static TimeLimit time_Limit;
  static int _time_Limit;

  // The HUD's own frame is 728 high, not the 768 of the menus.
  float originalWidth = 1024;
  float originalHeight = 728;
  engine::Vector3 scale;

  bool start = true;        // the briefing is up and the countdown has not begun
  bool hidestart = false;   // the briefing panel has been dismissed
  bool upgradeshow = true;  // the in-hunt upgrade prompt is allowed
  int a = 0;                // whole seconds of the clock when the countdown began
  int timeCount = 0;        // whole seconds left
  int headbonus = 0, otherbonus = 0, bonus = 0, total = 0, earn = 0;  // the outcome screen's figures
  int savedlevel = 1;       // CheckLevel writes `level` only above this
  int level = 0;

  // Supplied by the scene.
  const engine::AudioClip* btnaudio = nullptr;
  const engine::AudioClip* completesound = nullptr;
  const engine::AudioClip* failedsound = nullptr;
  engine::Ref<engine::GameObject> timeraudio;  // carries the countdown warning; only switched on and off here
  const engine::GuiStyle* upgradebtn = nullptr;
  const engine::GuiStyle* rewardstyle = nullptr;
  const engine::GuiStyle* pausebtn = nullptr;
  const engine::GuiStyle* homestyle = nullptr;
  // Run by the home button before the main menu loads: the scene tells the menu the game has begun.
  std::function<void()> leavingForMenu;
  const engine::GuiStyle* resumestyle = nullptr;
  const engine::GuiStyle* retrystyle = nullptr;
  const engine::GuiStyle* nextstyle = nullptr;
  const engine::GuiStyle* startstyle = nullptr;
  const engine::GuiStyle* textstyle = nullptr;
  const engine::GuiStyle* Timerstyle = nullptr;
  const engine::GuiStyle* countstyle = nullptr;
  const engine::Texture* gameoverTexture = nullptr;
  const engine::Texture* pausedTexture = nullptr;
  const engine::Texture* completedtext = nullptr;
  const engine::Texture* failedtext = nullptr;
  const engine::Texture* counterbg = nullptr;
  const engine::Texture* healthbg = nullptr;
  const engine::Texture* Startbg = nullptr;
  const engine::Texture* upgradeweapongtexture = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Starts the hunt; run 0.5 s after the start button.
  void overmethod();
  // Takes the upgrade prompt down by clearing the miss count; run 2 s after the prompt is drawn.
  void waittoshow();
  // Stores `money` as the balance when it is more than the balance the coin counter mirrors.
  void earnings(int money);
  // Records career progress: writes `level` to "LastLevel" when it exceeds `savedlevel`.
  void CheckLevel();

  // The values the process starts with (tests only).
  static void ResetStatics();
  // Lists the statics for the automation script's `state` and `set`.
  static void RegisterStatics();

 private:
  void Click();
  void Play(const engine::AudioClip* clip);
  void BookSuccess();
  void BookFailure();
  void RecordCareerProgress();
  void DrawBriefing(float H);
  void DrawHud(float W, float H);
  void DrawPauseOverlay(float W, float H);
  void DrawSuccess(float W, float H);
  void DrawFailure(float W, float H);
  void HomeButton(float W, float H);
  void BusyAndReload();
  GoogleMobileAdsDemoScript* Ads();

  bool warnedNoAds_ = false;
  bool warnedNoTimerAudio_ = false;
};
