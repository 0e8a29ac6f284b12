// The hit receiver on any other part of an animal: a strike only sounds; nothing is recorded, so
// the animal lives on. Hooks: OnHit (from the bullet).
#pragma once

#include "level/AS_BulletHiter.h"

class Hit_Normal : public AS_BulletHiter {
 public:
  void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
};
