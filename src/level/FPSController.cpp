/*
 * Carries look and move input to the body and bobs the view camera. Callers store input through
 * the small setters; Update turns the body from it, and FixedUpdate eases the camera towards a
 * rest pose that Start records. The motor is optional: without it, moves, jumps and boosts are
 * dropped and the bob sees a speed of 0.
 */
#include "level/FPSController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"

using namespace engine;

// True shows the rifle camera and false hides it, whatever the name suggests.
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
  // Strength is capped at 1 and then squared, for finer control at small inputs: a length of 0.5
  // moves at 0.25, a length of 3 at 1. The zero test avoids dividing by a length of 0.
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
  // The rest pose is taken before any bob has moved the camera; FixedUpdate measures from it.
  if (Camera* cam = FPSCamera.get()) {
    localCameraPositionTemp = cam->transform().localPosition();
    localCameraRotationTemp = cam->transform().localRotation();
  } else {
    LOG_WARN("VIEW: '{}' has no view camera among its children; the view turns without a bob", gameObject().name());
  }
  motor = GetComponent<CharacterMotor>();
  // Keeps physics from tipping the body over, as the script does the turning.
  if (auto* body = GetComponent<Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = transform().localRotation();
}

void FPSController::Update() {
  // A touch screen has no cursor to release.
  if (motor) motor->boostMultiplier += (1 - motor->boostMultiplier) * Time::deltaTime();
  // The boost above fades towards 1 by itself: at 2 and a frame of 0.02 s it drops to 1.98.
  Turn(mouseDirection, sensitivityXMult, sensitivityYMult);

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
  // The limits are speeds of 12 and 2. At or below 2 the frequency is 0, so the bob becomes a
  // steady 0.3 upwards, as cos(0) is 1.
  if (speed * 0.5f > 6) {
    frequency = 1.8f;
    amplitude = 2;
  } else if (speed * 0.5f > 1) {
    frequency = 1;
    amplitude = 1;
  }
  // A forced camera rotation fades out here, so it acts as a kick and not as a lasting turn.
  localCameraRotationOffset = Vector3::Lerp(localCameraRotationOffset, Vector3::zero(), dt * 3);

  const float clock = Time::fixedTime();
  const Vector3 bob{amplitude * std::sin(frequency * clock * 5) * 0.2f, amplitude * std::cos(frequency * clock * 10) * 0.3f, 0};
  Transform& view = cam->transform();
  view.setLocalPosition(Vector3::Lerp(view.localPosition(), localCameraPositionTemp + bob, dt * 3));
  const Quaternion target = Quaternion::Euler(localCameraRotationTemp.eulerAngles() + localCameraRotationOffset);
  view.setLocalRotation(Quaternion::Lerp(view.localRotation(), target, dt * 3));
}
