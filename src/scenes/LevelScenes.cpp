#include "scenes/LevelScenes.h"

#include <vector>

#include "menus/MenuSounds.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "scenes/GroundCover.h"
#include "scenes/HuntPopulation.h"
#include "scenes/HuntShots.h"
#include "scenes/HuntingStand.h"
#include "scenes/LevelGround.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelLook.h"
#include "scenes/LevelPlaces.h"
#include "scenes/LevelScenery.h"
#include "scenes/PlayerRig.h"

using namespace engine;

namespace scenes {

namespace {

// Flakes drifting down around the player, in world space so they do not turn with the view.
void AddSnowfall(Vector3 around) {
  GameObject& snow = GameObject::Create("Snowfall");
  snow.transform().setPosition(around + Vector3{0, 14, 0});
  auto& flakes = snow.AddComponent<ParticleEmitter>();
  flakes.minEmission = 110;
  flakes.maxEmission = 150;
  flakes.minSize = 0.05f;
  flakes.maxSize = 0.11f;
  flakes.minEnergy = 4;
  flakes.maxEnergy = 6;
  flakes.ellipsoid = {30, 2, 30};
  flakes.worldVelocity = {0.4f, -2.4f, 0.2f};
  flakes.rndVelocity = {0.5f, 0.3f, 0.5f};
  flakes.startColor = {1, 1, 1, 0.9f};
  flakes.endColor = {1, 1, 1, 0};
  flakes.maxParticles = 1000;
  static const MaterialPtr kFlake = [] {
    auto m = std::make_shared<Material>();
    m->name = "Snowflake";
    m->shader = ShaderKind::Particle;
    m->transparent = true;
    return m;
  }();
  flakes.material = kFlake;
}

}  // namespace

void BuildLevelScene(std::string_view scene) {
  const LevelPlace* place = FindLevelPlace(scene);
  if (!place) {
    LOG_ERROR("SCENE: no hunting ground is described for '{}'", scene);
    return;
  }
  BuildLevelScene(*place);
}

void BuildLevelScene(const LevelPlace& place) {
  ApplyLevelLook(place.mood);

  std::vector<StandSpot> stands = place.stands;
  if (place.start) stands.push_back(*place.start);
  std::vector<Vector2> footings;
  for (const StandSpot& s : stands) footings.push_back(s.at);
  const Ground ground = BuildGround(place.scene, place.ground, footings, place.mood);

  // The player's own stand, else the first one the set-ups use.
  GameObject* start = nullptr;
  for (const StandSpot& s : stands) {
    const Vector3 foot{s.at.x, ground.terrain->SampleHeight({s.at.x, 0, s.at.y}), s.at.y};
    GameObject& point = BuildHuntingStand(s.name, foot, s.yaw);
    if (!start || (place.start && &s == &stands.back())) start = &point;
  }
  ScatterScenery(place, *ground.terrain, stands);
  const GroundCoverSite site{.scene = place.scene,
                             .mood = place.mood,
                             .lakeAt = place.ground.lake.at,
                             .lakeRadius = ground.hasLake ? place.ground.lake.radius : 0.0f,
                             .waterLevel = ground.waterLevel};
  ScatterGroundCover(site, *ground.terrain, footings);

  // The level set-up and the herds take their places here, before the player, so that the set-up
  // has moved him before his view remembers its first pose.
  const HuntPopulation hunt = HuntPopulation::Build(place, *ground.terrain);
  Vector3 at{0, ground.terrain->SampleHeight(Vector3::zero()) + kPlayerPivotHeight, 0};
  float yaw = 0;
  if (start) {
    at = start->transform().position();
    yaw = start->transform().eulerAngles().y;
  } else {
    LOG_WARN("SCENE: '{}' has no stand; the player stands on the ground in its middle", place.scene);
  }
  hunt.Connect(BuildPlayerRig(at, yaw));
  AddHuntShots(at, yaw, *ground.terrain);
  AddLevelHud();
  // Aim with one thumb while the other rests on the fire button.
  GameObject::Create("MobileButtons").AddComponent<mobilebuttons>();
  if (place.snowfall) AddSnowfall(at);
}

}  // namespace scenes
