// The kill counter of a level: kills, the level's target and the stag head and body shots, and
// the test that completes the mission two seconds after the target is reached.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class DragonCounter : public engine::Component {
 public:
  static int killedanimals;  // plain kills this hunt
  static int totalanimals;   // the kill target, written by the selection screens
  static int headshoots;     // stags killed by a head shot
  static int bodyshoots;     // stags killed by a body shot

  int totalkilled = 0;  // the latest headshoots + bodyshoots

  void Start() override;
  void Update() override;

  // Waits 2 s of scaled time, then raises the mission's success.
  engine::Routine waitcomplete();

  static void ResetStatics();
  static void RegisterStatics();
};
