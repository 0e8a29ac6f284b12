// The level's action camera: normally off, it takes over the picture while a preset's action runs
// (every other camera and the ears on their objects switched off, then given back exactly as they
// were), and independently eases the game's time scale toward a target with the physics step kept
// in proportion, so slow motion slows physics, animation, sound and the view alike.
// Hooks: Awake and OnDestroy (the scene's list every bullet asks), Start (the physics step at
// normal speed), Update (time scale, action clock), FixedUpdate (follow and look).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class AS_ActionPreset;

class AS_ActionCamera : public engine::Component {
 public:
  std::vector<engine::Ref<AS_ActionPreset>> ActionPresets;  // scene
  engine::Ref<engine::GameObject> ObjectTarget;
  engine::Ref<engine::GameObject> ObjectFollowing;
  engine::Ref<engine::GameObject> ObjectTargetRoot;
  engine::Vector3 Position;
  engine::Vector3 PositionOffset;
  engine::Vector3 PositionFollowOffset;  // scene
  engine::Vector3 PositionLookAt;
  float Raduis = 5;
  float TimeDuration = 2;
  float SlowTimeDuration = 2;
  float FollowingMult = 10;
  float FollowingReduceMult = 20;
  int PresetIndex = -1;  // -1: a random preset for every bullet
  bool InAction = false;
  bool Detected = false;
  bool HitTarget = false;
  float TimeChangeSpeed = 10;
  static float initialFixedTimeStep;  // the physics step at time scale 1
  float timeTemp = 0;
  float slowtimeTemp = 0;
  std::optional<std::vector<bool>> cameraEnabledTemp;
  std::optional<std::vector<bool>> audiolistenerEnabledTemp;
  float timeScaleTarget = 1;
  bool cameraTemp = false;
  std::vector<engine::Ref<engine::Camera>> cams;

  AS_ActionPreset* GetPresets();
  void ActionBullet(float actionduration);
  void Slowmotion(float timescale, float slowduration);
  void TimeSet(float scale) { timeScaleTarget = scale; }
  void setTarget();
  void CameraActive();
  void CameraRestore();
  void ClearTarget();
  static engine::Vector3 Direction(engine::Vector3 point1, engine::Vector3 point2) {
    return (point1 - point2).normalized();
  }

  // The scene's action camera (the first one found), or null.
  static AS_ActionCamera* Find();

  ~AS_ActionCamera() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  static void ResetStatics();
  static void RegisterStatics();

 private:
  void EaseTimeScale();
  void EndAction();
  static bool stepRecorded_;
  // Where the camera rides relative to what it follows: above it, and behind it along its flight.
  static constexpr float kRideAbove = 0.25f;
  static constexpr float kRideBehind = 2.5f;
  // Where the followed object was at the last physics step, to carry the camera along with it.
  std::uint64_t followedId_ = 0;
  engine::Vector3 followedAt_;
};
