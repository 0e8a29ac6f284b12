// A free look from a drag on the right half of the screen, without recoil, motor or camera bob:
// the first-person turn for objects that are not the player's rifle rig.
// Hooks: Start, Update.
#pragma once

#include "level/TouchScreenVal.h"
#include "platform/Component.h"
#include "platform/Math.h"

class MouseLooking : public engine::Component {
 public:
  float sensitivityX = 15;
  float sensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float delayMouse = 3;
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  bool Noise = false;

  float rotationX = 0;
  float rotationY = 0;
  float rotationXtemp = 0;
  float rotationYtemp = 0;
  engine::Quaternion originalRotation;
  float noisedeltaX = 0;
  float noisedeltaY = 0;
  float stunY = 0;
  float breathHolderValtarget = 1;
  float breathHolderVal = 1;

  TouchScreenVal touch;

  void Start() override;
  void Update() override;
};
