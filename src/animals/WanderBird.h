// The old-style birds: they wander between the tagged points at their own height; struck, they
// stop flying at once and fall, and the kill counts once when they land.
// Hooks: Start, Update.
#pragma once

#include "animals/BirdFall.h"
#include "animals/CourseBird.h"
#include "animals/TagWanderer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace animals {

class WanderBird : public TagWanderer {
 public:
  engine::Ref<engine::GameObject> myobject;  // scene: takes the rigid body for the fall
  BirdFall fall;  // falltogroud ... heightAboveGround, counter

  void Start() override;
  void Update() override;

 protected:
  explicit WanderBird(const BirdClips& clips) : clips_(clips) {}

 private:
  engine::Routine waitforfall();
  const BirdClips& clips_;
};

}  // namespace animals
