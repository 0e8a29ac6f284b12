#include "scenes/HuntShots.h"

#include "level/GunHanddle.h"
#include "platform/core/FrameLoop.h"
#include "platform/physics/Collider.h"
#include "platform/core/Log.h"
#include "scenes/ActionCameraRig.h"
#include "scenes/BulletTemplate.h"
#include "scenes/ImpactEffects.h"
#include "scenes/PracticeTarget.h"

using namespace engine;

namespace scenes {

namespace {

// Bullets and strike effects of each surface made ready with the scene: a rifle's bullet lives at
// most its 3 s, an effect 5 s; more are made on demand and kept too.
constexpr int kBulletsMade = 8;
constexpr int kEffectsMade = 4;

// How far in front of the stand the practice board stands, nearest first.
constexpr float kTargetDistances[] = {32, 24, 40};

void AddPracticeTarget(Vector3 from, float yawDegrees, const Terrain& land) {
  const Vector3 ahead = Quaternion::Euler(0, yawDegrees, 0) * Vector3::forward();
  const GameObject* water = GameObject::Find("Water");
  for (float d : kTargetDistances) {
    const Vector3 p = from + ahead * d;
    if (!land.ContainsXZ(p)) continue;
    // Not in the lake, nor so steep below the stand that the board hides behind a crest.
    if (water && land.SampleHeight(p) < water->transform().position().y + 0.3f) continue;
    if (std::abs(land.SampleHeight(p) - land.SampleHeight(from)) > 6) continue;
    BuildPracticeTarget(land, {p.x, p.z}, from);
    return;
  }
  LOG_INFO("SCENE: no room for a practice target in front of the stand");
}

}  // namespace

void AddHuntShots(Vector3 start, float yawDegrees, const Terrain& land) {
  BuildActionCamera();
  if (auto* guns = FindObjectOfType<GunHanddle>()) {
    for (const auto& gun : guns->Guns)
      if (Gun* g = gun.get()) g->Bullets = BulletPrefab();
  } else {
    LOG_WARN("SCENE: no rifles to load with bullets");
  }
  if (auto* ground = land.GetComponent<TerrainCollider>()) ground->material = SurfaceMaterial("Ground");
  AddPracticeTarget(start, yawDegrees, land);
  // The shots' bullets and strike effects are made with the scene: firing takes them from the
  // pools and gives them back, so a hunt in play makes none.
  FrameLoop& loop = FrameLoop::current();
  loop.Prewarm(BulletPrefab(), kBulletsMade);
  for (std::string_view surface : kSurfaces) loop.Prewarm(ImpactEffect(surface), kEffectsMade);
  loop.Prewarm(ImpactEffect("Flesh", false), kEffectsMade);
}

}  // namespace scenes
