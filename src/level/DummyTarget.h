// A practice target that stands itself up again after it was knocked over: about 5 s of game
// clock at normal speed, shorter in slow motion.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class DummyTarget : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;  // scene: the board that gets knocked
  engine::Vector3 positionTemp;
  engine::Quaternion rotationTemp;
  float timeTemp = 0;
  bool hited = false;

  void Start() override;
  void Update() override;

 private:
  bool restKinematic_ = false;  // the board's body rested kinematic when set up
};
