// The duck over the main menu: it circles its three points at a constant height for ever.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class MenuDuck : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;  // its own transform, from its first frame
  float Speed = 3;
  engine::Vector3 targetPosition;
  engine::Ref<engine::GameObject> player;  // not read
  engine::Ref<engine::Transform> point1, point2, point3;  // scene
  int path = 0;

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};
