// A bullet in flight: pushed forward once on its first frame, it casts rays ahead of itself every
// frame to strike what lies in its path (a hit receiver is told, anything else counts as a miss)
// and to find a target for the action camera's preset. Its push, its shove on struck bodies and
// the reach of its first look-ahead follow the rifle stored under "Gun".
// Hooks: Awake (what the template gave it), Start (rifle table, preset, first rays, push), Update
// (strike and look-ahead rays), FixedUpdate (steering while locked on), OnRespawn (a pooled
// bullet fired again starts as the template made it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

class AS_ActionPreset;
class AS_BulletHiter;
namespace engine {
class MeshRenderer;
}

class AS_Bullet : public engine::Component {
 public:
  engine::Prefab ParticleHit;  // scene: impact effect where a non-receiver is struck
  float ForceShoot = 1500;
  int LifeTime = 3;
  int HitForce = 3000;
  int HitCountMax = 10;
  bool IgnoreLocalPlayer = true;
  bool DestroyWhenHit = true;
  float BulletRaylength = 20;
  float RunningRaylength = 40;
  float FirstRaylength = 2000;
  bool TargetLocked = false;
  std::vector<engine::Ref<engine::GameObject>> objectHittedList;
  engine::Ref<engine::GameObject> targetLookat;
  engine::Vector3 targetLookatOffset;
  bool hited = false;
  bool cameraLook = false;
  int hitcount = 0;
  int targetcount = 0;
  engine::Ref<AS_ActionPreset> actionPreset;
  float runningLength = 0;
  engine::Vector3 pointShoot;

  // Scene: impact effects by the struck surface's material name (dust on the ground, splinters
  // on wood...); a surface not listed gets ParticleHit.
  struct SurfaceHit {
    std::string material;
    engine::Prefab effect;
  };
  std::vector<SurfaceHit> SurfaceHits;

  // One row of the rifle table.
  struct RifleRow {
    float ForceShoot;
    int HitForce;
    float FirstRaylength;
  };
  // The row for a "Gun" value, none outside 1 to 7.
  static std::optional<RifleRow> RifleTable(int gun);
  // Every layer but ignore-raycast, water and the scene's three own (the rifle models among them).
  static constexpr int kRayMask = engine::LayerMask::AllExcept({2, 4, 26, 27, 29});
  // A push or shove acts as a force held for one physics step at normal speed, so a shot flies
  // the same whatever the clock (a slow-motion step is shorter).
  static constexpr float kPushSeconds = 0.02f;

  bool RayShoot(bool first);
  // Reads the first strike ray's hits: called right after RayShoot(true) struck nothing.
  void FirstDetectTarget();
  void RunningDetectTarget();
  void addHitedObject(engine::GameObject* object);
  bool hittedObjectCheck(engine::GameObject* object) const;
  void HitTarget(const engine::Collision&) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnRespawn() override;

 private:
  bool ValidCollider(const engine::RaycastHit& hit) const;
  const engine::Prefab& ImpactFor(const engine::RaycastHit& hit) const;
  void Strike(const engine::RaycastHit& hit, bool first);
  void SetRendererOn(bool on);
  void Finish();

  // The fields a flight changes (the rifle table, the preset's ray lengths), as the template set them.
  struct Built {
    float ForceShoot;
    int LifeTime, HitForce, HitCountMax;
    bool IgnoreLocalPlayer, DestroyWhenHit;
    float BulletRaylength, RunningRaylength, FirstRaylength;
    bool TargetLocked;
  };
  Built built_{};
  // Kept from flight to flight: the rays' hits and the tracer's renderers.
  std::vector<engine::RaycastHit> hits_;
  std::vector<engine::MeshRenderer*> renderers_;

  // What the last strike ray saw ahead of the bullet, for the look-ahead that follows it.
  bool aheadKnown_ = false;
  std::optional<engine::RaycastHit> ahead_;

  // Where the last strike ray began: the next one starts here so nothing slips between frames.
  std::optional<engine::Vector3> lastRayOrigin_;
  bool finished_ = false;
  bool shown_ = false;  // the renderers were switched on once the bullet left the muzzle
};
