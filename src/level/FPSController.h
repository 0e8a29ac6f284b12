// The first-person view: turns the body left and right and the view up and down from the look
// input, with the scope's sway, the rifle's recoil and the breath hold; bobs the view camera and
// shows or hides the rifle camera.
// Hooks: Start, Update (the turn), FixedUpdate (the camera bob).
#pragma once

#include "platform/Camera.h"
#include "platform/CharacterMotor.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class FPSController : public engine::Component {
 public:
  engine::CharacterMotor* motor = nullptr;  // found on the same object
  engine::Vector2 mouseDirection;           // look input, written every frame by the controls
  engine::Ref<engine::Camera> FPSCamera;    // scene, else the first camera among the children
  engine::Ref<engine::Camera> GunView;      // scene: the camera that draws the rifle

  float sensitivityXMult = 1;
  float sensitivityYMult = 1;
  float sensitivityX = 15;  // degrees per second per unit of look input
  float sensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float delayMouse = 3;
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  bool Noise = false;  // scope sway, switched every frame by the current rifle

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

  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};
