#include "level/FPSController.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"

using namespace engine;

float FPSController::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

void FPSController::HideGun(bool visible) {
  if (Camera* cam = GunView.get()) cam->setEnabled(visible);
}

void FPSController::Boost(float multiplier) {
  if (motor) motor->boostMultiplier = multiplier;
}

void FPSController::Jump(bool jump) {
  if (motor) motor->inputJump = jump;
}

void FPSController::Move(Vector3 input) {
  direction = input;
  if (!motor) return;
  Vector3 move = input;
  if (move != Vector3::zero()) {
    const float length = move.magnitude();
    const float strength = std::min(1.0f, length);
    move = move / length * (strength * strength);
  }
  motor->inputMoveDirection = transform().rotation() * move;
}

void FPSController::Start() {
  if (!FPSCamera) {
    for (Transform* child : transform().children())
      if (auto* cam = child->gameObject().GetComponentInChildren<Camera>()) {
        FPSCamera = cam;
        break;
      }
  }
  if (Camera* cam = FPSCamera.get()) {
    localCameraPositionTemp = cam->transform().localPosition();
    localCameraRotationTemp = cam->transform().localRotation();
  } else {
    LOG_WARN("VIEW: '{}' has no view camera among its children; the view turns without a bob", gameObject().name());
  }
  motor = GetComponent<CharacterMotor>();
  if (auto* body = GetComponent<Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = transform().localRotation();
}

void FPSController::Update() {
  const float dt = Time::deltaTime();
  // The cursor lock of a desktop build has no meaning on a touch screen: nothing to release.

  if (motor) motor->boostMultiplier += (1 - motor->boostMultiplier) * dt;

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

  rotationX = rotationXtemp + mouseDirection.x * sensitivityX * sensitivityXMult * dt + noisedeltaX * breathHolderVal;
  rotationY = rotationYtemp - mouseDirection.y * sensitivityY * sensitivityYMult * dt + noisedeltaY * breathHolderVal;

  if (rotationX >= 360 || rotationX <= -360) {
    rotationX = 0;
    rotationXtemp = 0;
  }
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

  const Quaternion yaw = Quaternion::AngleAxis(rotationX, Vector3::up());
  const Quaternion pitch = Quaternion::AngleAxis(rotationY + stunY, Vector3::left());
  transform().setLocalRotation(originalRotation * yaw * pitch);

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
  rotationXtemp = rotationX;
  rotationYtemp = rotationY;

  const Vector3 euler = transform().eulerAngles();
  rotationDif = euler - lastRotation;
  lastRotation = euler;
}

void FPSController::FixedUpdate() {
  Camera* cam = FPSCamera.get();
  if (!cam) return;
  // The bob eases by the frame's time, not the physics step.
  const float dt = Time::unscaledDeltaTime() * Time::timeScale();
  const float speed = motor ? motor->velocity().magnitude() : 0.0f;
  float frequency = 0, amplitude = 1;
  if (speed * 0.5f > 6) {
    frequency = 1.8f;
    amplitude = 2;
  } else if (speed * 0.5f > 1) {
    frequency = 1;
    amplitude = 1;
  }
  localCameraRotationOffset = Vector3::Lerp(localCameraRotationOffset, Vector3::zero(), dt * 3);

  const float clock = float(Engine::current().fixedTime());
  const Vector3 bob{amplitude * std::sin(frequency * clock * 5) * 0.2f, amplitude * std::cos(frequency * clock * 10) * 0.3f, 0};
  Transform& view = cam->transform();
  view.setLocalPosition(Vector3::Lerp(view.localPosition(), localCameraPositionTemp + bob, dt * 3));
  const Quaternion target = Quaternion::Euler(localCameraRotationTemp.eulerAngles() + localCameraRotationOffset);
  view.setLocalRotation(Quaternion::Lerp(view.localRotation(), target, dt * 3));
}
