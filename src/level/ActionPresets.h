// The four ways the action camera tells a shot:
//   AP_BulletFollowPreset  rides behind the bullet, then a short cut at the strike;
//   AP_FastHit             a cut to the struck animal, no slow motion;
//   AP_HitSlowPreset       a cut ahead of the animal on detection, deep slow motion at the strike;
//   AP_SlowHitPreset       a long slow motion from detection on.
// Hooks: none.
#pragma once

#include "level/AS_ActionPreset.h"

// A preset that turns the idle camera to the target when the bullet first sees it.
class AP_TargetPreset : public AS_ActionPreset {
 public:
  void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

// A preset that may take the camera for a bullet on the way; every shot frees it again.
class AP_HoldingPreset : public AP_TargetPreset {
 public:
  bool locked = false;  // this preset has taken the camera for the current bullet

  void Shoot(engine::GameObject& bullet) override;
};

class AP_BulletFollowPreset : public AP_HoldingPreset {
 public:
  void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

class AP_FastHit : public AP_TargetPreset {
 public:
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

class AP_HitSlowPreset : public AP_HoldingPreset {
 public:
  void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

class AP_SlowHitPreset : public AP_HoldingPreset {
 public:
  void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};
