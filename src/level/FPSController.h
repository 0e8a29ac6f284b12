// The first-person view: turns the body left and right and the view up and down from the look
// input (the turn itself, with the scope's sway, the rifle's recoil and the breath hold, is
// ViewTurn's); bobs the view camera and shows or hides the rifle camera.
// Hooks: Start, Update (the turn), FixedUpdate (the camera bob).
#pragma once

#include "level/ViewTurn.h"
#include "platform/render/Camera.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class FPSController : public ViewTurn {
 public:
  engine::CharacterMotor* motor = nullptr;  // found on the same object
  engine::Vector2 mouseDirection;           // look input, written every frame by the controls
  engine::Ref<engine::Camera> FPSCamera;    // scene, else the first camera among the children
  engine::Ref<engine::Camera> GunView;      // scene: the camera that draws the rifle

  // Set every frame by the current rifle, as is the scope sway (`Noise`).
  float sensitivityXMult = 1;
  float sensitivityYMult = 1;

  engine::Vector3 direction;  // last move input
  engine::Vector3 rotationDif;
  engine::Vector3 lastRotation;
  engine::Vector3 positionDif;
  engine::Vector3 localCameraPositionTemp;
  engine::Quaternion localCameraRotationTemp;
  engine::Vector3 localCameraRotationOffset;

  void Aim(engine::Vector2 look) { mouseDirection = look; }
  void Stun(float kick) { stunY = kick; }
  void CameraForceRotation(engine::Vector3 eulerDegrees) { localCameraRotationOffset = eulerDegrees; }
  void Holdbreath(float target) { breathHolderValtarget = target; }
  void HideGun(bool visible);
  void Boost(float multiplier);
  void Jump(bool jump);
  void Move(engine::Vector3 input);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};
