// A duck that takes off when the scene raises the static `fire`: a second later it flies the
// course one, two, three, four and round again. It is never killed. Hooks: Start, Update,
// LateUpdate (its take-off wait), OnDisable.
#pragma once

#include "animals/RepeatedWait.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class DuckFly : public engine::Component {
 public:
  float rotationSpeed = 3;
  float flyspeed = 8;
  engine::Ref<engine::Transform> one, two, three, four;  // scene: the course
  engine::Ref<engine::Transform> target;                 // the current goal
  float distance = 0;
  bool flystate = false;
  static bool fire;  // the take-off trigger

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void ResetStatics();
  static void RegisterStatics();

 private:
  animals::RepeatedWait wait_;
  bool warned_ = false;
};
