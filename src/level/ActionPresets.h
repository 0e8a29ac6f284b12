// The four ways the action camera tells a shot:
//   AP_BulletFollowPreset  rides behind the bullet, then a short cut at the strike;
//   AP_FastHit             a cut to the struck animal, no slow motion;
//   AP_HitSlowPreset       a cut ahead of the animal on detection, deep slow motion at the strike;
//   AP_SlowHitPreset       a long slow motion from detection on.
// Hooks: none.
#pragma once

#include "level/AS_ActionPreset.h"

class AP_BulletFollowPreset : public AS_ActionPreset {
 public:
  bool locked = false;  // this preset has taken the camera for the current bullet

  void Shoot(engine::GameObject& bullet) override;
  void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

class AP_FastHit : public AS_ActionPreset {
 public:
  void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

class AP_HitSlowPreset : public AS_ActionPreset {
 public:
  bool locked = false;

  void Shoot(engine::GameObject& bullet) override;
  void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};

class AP_SlowHitPreset : public AS_ActionPreset {
 public:
  bool locked = false;

  void Shoot(engine::GameObject& bullet) override;
  void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
  void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter) override;
};
