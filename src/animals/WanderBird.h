// The old-style birds: they wander between the tagged points at their own height; struck, they
// stop flying at once and fall, and the kill counts once when they land.
// Hooks: Start, Update.
#pragma once

#include <string>

#include "animals/BirdFall.h"
#include "animals/CourseBird.h"
#include "animals/TagWander.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace animals {

class WanderBird : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;     // scene: the bird
  engine::Ref<engine::GameObject> myobject;  // scene: takes the rigid body for the fall
  float Speed = 3;
  TagWander wander;  // targetPosition, player, path, way1 to way3
  std::string objname;
  bool animstatus = true;
  bool death = false;
  float distance = 0;
  int attackpoint1 = 0, attackpoint = 0;
  bool runattack1 = true, runattack2 = false;
  engine::Vector3 attackposition;
  int point = 0;
  engine::Vector3 desiredPos, originalPos;
  BirdFall fall;  // falltogroud ... heightAboveGround, counter

  void Start() override;
  void Update() override;

 protected:
  explicit WanderBird(const BirdClips& clips) : clips_(clips) {}

 private:
  engine::Routine waitforfall();
  const BirdClips& clips_;
  bool warned_ = false;
};

}  // namespace animals
