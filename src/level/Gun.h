// One rifle of the player: a small state machine that fires, cools down, works the bolt and
// reloads; drives the scope's field of view and the view's look sensitivity; ejects shells,
// plays its sounds when "FX" is on, sways with the view, and draws its crosshair or scope picture.
// Hooks: Awake (rest pose), Start, Update (state machine, scope), FixedUpdate (sway), OnGUI.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

class FPSController;

class Gun : public engine::Component {
 public:
  // gunState values.
  static constexpr int kReady = 0;
  static constexpr int kCoolingDown = 1;
  static constexpr int kBolt = 2;
  static constexpr int kReloadRequested = 3;
  static constexpr int kReloading = 4;

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;
  bool Active = true;
  engine::Prefab Bullets;  // scene: spawned per shot
  float LifeTimeBullet = 5;
  engine::Prefab Shell;  // scene: the ejected case
  // Scene: where shells appear; a part of this rifle's own model, so it lives as long as the rifle.
  engine::Transform* ShellSpawn = nullptr;
  engine::Ref<engine::Camera> NormalCamera;  // scene: the view camera
  float FireRate = 0.2f;
  float KickPower = 10;
  std::vector<float> ZoomFOVLists;  // scene: field of view per scope step
  int IndexZoom = 0;
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;
  const engine::Texture* CrosshairImg = nullptr;
  const engine::Texture* CrosshairZoom = nullptr;
  bool HideGunWhileZooming = true;
  const engine::AudioClip* SoundGunFire = nullptr;
  const engine::AudioClip* SoundBoltStart = nullptr;
  const engine::AudioClip* SoundBoltEnd = nullptr;
  const engine::AudioClip* SoundReloadStart = nullptr;
  const engine::AudioClip* SoundReloadEnd = nullptr;
  const engine::AudioClip* bgSound = nullptr;
  const engine::AudioClip* Button_Audio = nullptr;
  float MouseSensitive = 1;
  bool Zooming = false;
  bool SemiAuto = false;
  bool InfinityAmmo = true;
  int BulletNum = 1;
  int Clip = 30;
  int ClipSize = 30;
  int AmmoIn = 1;
  int AmmoPack = 90;
  int AmmoPackMax = 90;
  float MouseSensitiveZoom = 0.5f;
  bool boltout = false;
  float timefire = 0;
  int gunState = kReady;
  engine::AudioSource* audiosource = nullptr;
  float fovTemp = 60;
  float cooldowntime = 0;
  engine::Quaternion rotationTemp;
  engine::Vector3 positionTemp;
  std::string IdlePose = "Idle";
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";
  FPSController* FPSmotor = nullptr;

  // Cartridges in the chamber after a bolt cycle, by the rifle number stored under "Gun".
  static int ChamberCapacity(int gunNumber);

  void SetActive(bool on);
  void Shoot();
  void ZoomDelta(int plus);
  void Reload();
  void Zoom() { Zooming = !Zooming; }
  // The scope step in use: IndexZoom kept inside ZoomFOVLists (-1 when the list is empty).
  int ZoomStep() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnGUI() override;

 private:
  void TakeRestPose();
  void Lower();
  void Play(const engine::AudioClip* clip);
  void EjectShell();
  void SpawnBullets();
  float ClipProgress(const std::string& clip) const;

  bool restPoseTaken_ = false;
  bool bulletWarned_ = false;
};
