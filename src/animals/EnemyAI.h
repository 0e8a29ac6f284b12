// A watcher that knows whether the player is within sight: `isChasing` while the first object
// tagged "Player" is nearer than `seeDistance`. With no player in the scene it is clear.
// Hooks: Update.
#pragma once

#include "platform/core/Component.h"

class EnemyAI : public engine::Component {
 public:
  bool isChasing = false;
  float seeDistance = 50;

  void Update() override;
};
