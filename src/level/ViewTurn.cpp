/*
 * Rebuilds the view's rotation on each call from yaw and pitch angles on top of originalRotation,
 * so the transform itself accumulates no error. The Temp angles carry one call's result into the
 * next. Recoil, sway and breath ease by a fixed fraction per call, so their pace follows the frame
 * rate.
 */
#include "level/ViewTurn.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace engine;

float ViewTurn::ClampAngle(float angle, float min, float max) {
  // At most one turn is undone: 370 becomes 10, but 800 becomes 440 and is then clamped to max.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

float ViewTurn::LookFrameSeconds() { return Time::timeScale() / 60.0f; }

void ViewTurn::Turn(Vector2 look, float multiplierX, float multiplierY) {
  const float dt = LookFrameSeconds();
  // A recoil of 10 falls to 9.5, then to 9.025.
  stunY += (0 - stunY) / 20;

  if (!Noise) {
    noisedeltaX = 0;
    noisedeltaY = 0;
  } else {
    const float clock = Time::time();
    // The upper bound is excluded, so draws run from -10 to 9 and the sway's target stays within
    // twice noiseX or noiseY.
    const int rx = Random::Range(-10, 10);
    const int ry = Random::Range(-10, 10);
    noisedeltaX += (noiseX * std::cos(clock) * float(rx) / 5 - noisedeltaX) / 100;
    noisedeltaY += (noiseY * std::sin(clock) * float(ry) / 5 - noisedeltaY) / 100;
  }

  rotationX = rotationXtemp + look.x * sensitivityX * multiplierX * dt + noisedeltaX * breathHolderVal;
  rotationY = rotationYtemp - look.y * sensitivityY * multiplierY * dt + noisedeltaY * breathHolderVal;

  // A full turn wraps by 360 and keeps what this frame turned past it.
  rotationX = std::fmod(rotationX, 360.0f);
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

  const Quaternion yaw = Quaternion::AngleAxis(rotationX, Vector3::up());
  // Recoil joins only here, not in rotationY, so it fades without moving the stored aim and may
  // pass the pitch limits.
  const Quaternion pitch = Quaternion::AngleAxis(rotationY + stunY, Vector3::left());
  transform().setLocalRotation(originalRotation * yaw * pitch);

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
  rotationXtemp = rotationX;
  rotationYtemp = rotationY;
}
