#include "level/MouseLooking.h"

#include <cmath>

#include "level/FPSController.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

using namespace engine;

void MouseLooking::Start() {
  if (auto* body = GetComponent<Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = transform().localRotation();
  const ScreenSize screen = Engine::current().screenSize();
  touch = TouchScreenVal(Rect(float(screen.width / 2), 0, float(screen.width), float(screen.height)));
}

void MouseLooking::Update() {
  const float dt = Time::deltaTime();
  // The cursor lock of a desktop build has no meaning on a touch screen.
  sensitivityY = sensitivityX;
  const Vector2 look = touch.OnDragDirection(true);

  stunY += (0 - stunY) / 20;
  if (!Noise) {
    noisedeltaX = 0;
    noisedeltaY = 0;
  } else {
    const float clock = Time::time();
    const int rx = Random::Range(-10, 10);
    const int ry = Random::Range(-10, 10);
    noisedeltaX += (noiseX * std::cos(clock) * float(rx) / 5 - noisedeltaX) / 100;
    noisedeltaY += (noiseY * std::sin(clock) * float(ry) / 5 - noisedeltaY) / 100;
  }

  rotationX = rotationXtemp + look.x * sensitivityX * dt + noisedeltaX * breathHolderVal;
  rotationY = rotationYtemp - look.y * sensitivityY * dt + noisedeltaY * breathHolderVal;
  if (rotationX >= 360 || rotationX <= -360) {
    rotationX = 0;
    rotationXtemp = 0;
  }
  rotationX = FPSController::ClampAngle(rotationX, minimumX, maximumX);
  rotationY = FPSController::ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = FPSController::ClampAngle(rotationYtemp, minimumY, maximumY);

  transform().setLocalRotation(originalRotation * Quaternion::AngleAxis(rotationX, Vector3::up()) *
                               Quaternion::AngleAxis(rotationY + stunY, Vector3::left()));

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
  rotationXtemp = rotationX;
  rotationYtemp = rotationY;
}
