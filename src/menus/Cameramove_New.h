// The animal selection's camera: circles the point it is told to (the shown animal's marker) at a
// fixed distance, looking down at it from 42 degrees, a little further round every frame.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Cameramove_New : public engine::Component {
 public:
  // The object whose transform is circled; a reference, so a scene load cannot leave it dangling.
  static engine::Ref<engine::GameObject> target;

  float distance = 6;
  float x = 0;  // yaw in degrees

  void Start() override;
  void Update() override;

  static void ResetStatics() { target = {}; }
};
