// The eagle over the main menu: its flight is the scene's own animation; the component only keeps
// its fields as the scene knows them. Hooks: Start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class MenuEagle : public engine::Component {
 public:
  float distance = 0;
  engine::Ref<engine::Transform> Myself;
  float moveSpeed = 6;
  float rotationSpeed = 3;
  engine::Ref<engine::Transform> point1, point2, point3;
  float number = 0;

  void Start() override;
};
