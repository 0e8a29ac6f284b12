// A stag walking the loop target1 to target4 for ever from its first stage (no first leg); its
// first frame also restarts time, left at 0 by a scene. Killed through its head and body receivers.
// Hooks: those of PatrolWalker, Start.
#pragma once

#include "animals/PatrolWalker.h"

class StagHeadShoot_Controller : public animals::PatrolWalker {
 public:
  engine::Ref<engine::Transform>& target1 = starttarget;  // its loop closes here
  StagHeadShoot_Controller();

  void Start() override;
};
