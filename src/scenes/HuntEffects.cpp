#include "scenes/HuntEffects.h"

#include <memory>
#include <string_view>

#include "effects/AtmoXfade.h"
#include "effects/ParticleSetting.h"
#include "effects/destroyThisTimed.h"
#include "effects/rampDownParticle.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace scenes {

namespace {

const MaterialPtr& SoftParticle() {
  static const MaterialPtr kSoft = [] {
    auto m = std::make_shared<Material>();
    m->name = "SoftParticle";
    m->shader = ShaderKind::Particle;
    m->transparent = true;
    return m;
  }();
  return kSoft;
}

Vector3 OnGround(const Terrain& ground, Vector2 at, float above = 0) {
  return {at.x, ground.SampleHeight({at.x, 0, at.y}) + above, at.y};
}

Light* SceneSun() {
  GameObject* sun = GameObject::FindIncludingInactive("mainlight");
  return sun ? sun->GetComponent<Light>() : nullptr;
}

// The sky, the sun and the fog close in while the hunter stands in the zone round `at`.
void DarkZone(const Terrain& ground, Vector2 at, float size, float darkness, float thickerFog) {
  GameObject& zone = GameObject::Create("DarkZone");
  zone.transform().setPosition(OnGround(ground, at, 3));
  auto& box = zone.AddComponent<BoxCollider>();
  box.setSize({size, 16, size});
  box.setIsTrigger(true);
  RenderSettings& rs = RenderSettings::current();
  Light* sun = SceneSun();
  auto& fade = zone.AddComponent<AtmoXfade>();
  fade.skyMat = rs.skybox;
  fade.dirLight = sun;
  // Outside the zone everything stays as the scene was made.
  fade.skyBright = rs.skybox ? rs.skybox->GetColor("_Tint") : Color{0.5f, 0.5f, 0.5f, 1};
  fade.skyDark = fade.skyBright * Color{darkness, darkness, darkness, 1};
  if (sun) {
    fade.lightBright = sun->color;
    fade.lightDark = sun->color * Color{darkness, darkness, darkness, 1};
    fade.maxLightIntensity = sun->intensity;
    fade.minLightIntensity = sun->intensity * darkness;
  }
  fade.useRenderFog = rs.fog;
  fade.fogBright = rs.fogColor;
  fade.fogDark = rs.fogColor * Color{darkness, darkness, darkness, 1};
  fade.minFog = rs.fogDensity;
  fade.maxFog = rs.fogDensity * thickerFog;
}

// Smoke that starts after `delay`, rises for `full` seconds, thins away over `thin` and is gone.
void Smoke(GameObject& smoke, float delay, float full, float thin, Color tint, float rate) {
  auto& puff = smoke.AddComponent<ParticleEmitter>();
  puff.minEmission = rate * 0.7f;
  puff.maxEmission = rate;
  puff.minSize = 0.6f;
  puff.maxSize = 1.4f;
  puff.minEnergy = 3;
  puff.maxEnergy = 5;
  puff.ellipsoid = {0.5f, 0.2f, 0.5f};
  puff.worldVelocity = {0.3f, 1.4f, 0.1f};
  puff.rndVelocity = {0.3f, 0.3f, 0.3f};
  puff.startColor = tint;
  puff.endColor = {tint.r, tint.g, tint.b, 0};
  puff.maxParticles = 300;
  puff.material = SoftParticle();
  auto& ramp = smoke.AddComponent<rampDownParticle>();
  ramp.delayTime = delay;
  ramp.delayPlusTime = full;
  ramp.rampDownTime = thin;
  smoke.AddComponent<destroyThisTimed>().destroyTime = delay + full + thin + 6;
}

// A campfire's glow that dims as it burns down and, after `burns` seconds, leaves smoke behind.
void Campfire(const Terrain& ground, Vector2 at, float burns) {
  GameObject& fire = GameObject::Create("Campfire");
  fire.transform().setPosition(OnGround(ground, at));
  auto& glow = fire.AddComponent<Light>();
  glow.type = LightType::Point;
  glow.color = {1.0f, 0.55f, 0.2f, 1};
  glow.intensity = 1.6f;
  glow.range = 14;
  auto& flames = fire.AddComponent<ParticleEmitter>();
  flames.minEmission = 30;
  flames.maxEmission = 45;
  flames.minSize = 0.2f;
  flames.maxSize = 0.45f;
  flames.minEnergy = 0.4f;
  flames.maxEnergy = 0.8f;
  flames.ellipsoid = {0.35f, 0.05f, 0.35f};
  flames.worldVelocity = {0, 1.2f, 0};
  flames.startColor = {1.0f, 0.7f, 0.25f, 0.9f};
  flames.endColor = {0.8f, 0.2f, 0.05f, 0};
  flames.material = SoftParticle();
  auto& setting = fire.AddComponent<ParticleSetting>();
  setting.LifeTime = burns;
  setting.LightIntensityMult = -1.2f / burns;
  setting.PositionOffset = {0, 0.1f, 0};
  setting.SpawnEnd = Prefab{"CampfireSmoke",
                            [](GameObject& smoke) { Smoke(smoke, 0, 6, 12, {0.4f, 0.4f, 0.42f, 0.5f}, 14); }};
}

}  // namespace

void BuildHuntEffects(const LevelPlace& place, const Terrain& ground) {
  const std::string_view scene = place.scene;
  if (scene == "Level1") {
    // Someone's fire at the edge of the wood to the east of the stand.
    Campfire(ground, {28, -62}, 150);
  } else if (scene == "Level4") {
    // The wolves' stand stands in a dark wood.
    DarkZone(ground, {-60, -80}, 26, 0.45f, 3);
  } else if (scene == "Level8") {
    // A dust devil crosses the grass a little into the hunt and dies away.
    GameObject& dust = GameObject::Create("DustDevil");
    dust.transform().setPosition(OnGround(ground, {45, -10}));
    Smoke(dust, 8, 10, 6, {0.78f, 0.68f, 0.5f, 0.45f}, 26);
  } else if (scene == "Level9") {
    // A squall gathers over the stand in the high snow.
    DarkZone(ground, {10, -90}, 30, 0.55f, 2.5f);
  }
}

}  // namespace scenes
