// The turn of a first-person view from a look input, shared by the player's view and the free
// look: the recoil easing off, the scope's sway damped by the held breath, the yaw wrapping and
// the pitch limits. Components derive from it and call Turn once a frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ViewTurn : public engine::Component {
 public:
  float sensitivityX = 15;  // degrees per look second per unit of look input
  float sensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float delayMouse = 3;
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  bool Noise = false;  // scope sway

  float rotationX = 0;  // yaw
  float rotationY = 0;  // pitch
  float rotationXtemp = 0;
  float rotationYtemp = 0;
  engine::Quaternion originalRotation;
  float noisedeltaX = 0;
  float noisedeltaY = 0;
  float stunY = 0;  // recoil pitch, decaying
  float breathHolderValtarget = 1;
  float breathHolderVal = 1;

  // Wraps once past ±360, then clamps to the range.
  static float ClampAngle(float angle, float min, float max);
  // The seconds one frame's look input counts for: a sixtieth of a second on the game's clock.
  // The input is already a frame's drag, which grows with the frame, so the turn per pixel of
  // drag is the same at any frame rate (and nothing while the game is paused).
  static float LookFrameSeconds();

 protected:
  // One frame's turn of the object from `look`, scaled by the two sensitivity multipliers.
  void Turn(engine::Vector2 look, float multiplierX, float multiplierY);
};
