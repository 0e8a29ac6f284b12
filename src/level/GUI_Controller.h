// The mission HUD. Its statics are the shared state of a hunt: the selection screens, the level's
// components and the animals exchange it through them, and it survives scene loads.
#pragma once

#include <string>

#include "platform/Component.h"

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

  // The values the process starts with (tests only).
  static void ResetStatics();
  // Lists the statics for the automation script's `state` and `set`.
  static void RegisterStatics();
};
