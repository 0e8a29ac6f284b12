// The base of the action camera's presets: the five bullet events a preset answers by aiming and
// placing the camera, starting an action and slowing the clock; the ray lengths a bullet takes
// from its preset; and the camera placements that keep the camera out of the ground.
// Hooks: none (a preset does nothing on its own).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

class AS_ActionCamera;
class AS_BulletHiter;

class AS_ActionPreset : public engine::Component {
 public:
  engine::Ref<AS_ActionCamera> ActionCam;
  float CameraRaylength = 40;
  float BulletRaylength = 20;
  float RunningRaylength = 40;
  float FirstRaylength = 2000;

  virtual void Shoot(engine::GameObject& bullet);
  virtual void FirstDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter);
  virtual void TargetDetected(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter);
  virtual void TargetHited(engine::GameObject& target, engine::GameObject& bullet, AS_BulletHiter& hiter);
  virtual void OnBulletDestroy();

  void Initialize();
  // The ground straight below a point (the point itself when there is none).
  engine::RaycastHit PositionOnTerrain(engine::Vector3 position) const;
  // The point lifted 1 above the ground when it lies below it.
  engine::Vector3 TerrainFloor(engine::Vector3 position) const;

 protected:
  // A: ahead of the target, looking back at the bullet. B: at the bullet, looking at the target.
  // C: ahead of the target, looking at it.
  void PlaceAheadLookingAtBullet(engine::GameObject& target, engine::GameObject& bullet, const AS_BulletHiter& hiter);
  void PlaceAtBulletLookingAtTarget(engine::GameObject& target, engine::GameObject& bullet);
  void PlaceAheadLookingAtTarget(engine::GameObject& target, const AS_BulletHiter& hiter);
  // The action camera's own transform (only while ActionCam is set).
  engine::Transform& CameraTransform() const;


 private:
  void PlaceLooking(engine::Vector3 lookAt, engine::Vector3 position);
};
