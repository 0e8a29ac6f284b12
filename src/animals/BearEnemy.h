// The charging bear: wanders between the tagged points until the player has fired and is within
// 80, then charges by a random attack point ("Attack1" to "Attack3") and "Attack5" at the player.
// Two seconds into its bite the hunt freezes, unless it was shot dead meanwhile; its own death is
// silent and counted nowhere. Hooks: Start, Update, LateUpdate (the bite's wait), OnDisable.
#pragma once

#include "animals/RepeatedWait.h"
#include "animals/TagWanderer.h"

class BearEnemy : public animals::TagWanderer {
 public:
  bool playertarget = false;  // past its attack points, charging the player

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  animals::RepeatedWait waitfordeath_;
};
