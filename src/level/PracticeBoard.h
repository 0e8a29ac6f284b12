// The practice target's board: it rests still (a kinematic body, so a board at rest costs the
// physics nothing) until a bullet strikes it, then falls as a free body under the bullet's shove.
// Hooks: OnHit.
#pragma once

#include "level/AS_BulletHiter.h"

class PracticeBoard : public AS_BulletHiter {
 public:
  void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
};
