/*
 * Turns a table of looks into ready strike effects and hands out the physical materials that go by
 * the same surface names. A row of the table becomes a prefab whose object carries a particle
 * emitter, a burst component and, if wanted, a sound. Prefabs and materials are each made together
 * on the first request and kept in a static map, so later requests only look them up. An unknown
 * name is logged: a material then comes back null, an effect falls back to dust.
 */
#include "scenes/ImpactEffects.h"

#include <map>
#include <string>

#include "content/ImpactSounds.h"
#include "content/ShotModels.h"
#include "level/AS_SoundOnHit.h"
#include "level/ImpactBurst.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEmitter.h"

using namespace engine;

namespace scenes {

namespace {

// Rows fill this by position, so a new or moved field means changing every row of kLooks and the
// sparks in Build.
struct Spray {
  int count;
  float minSize, maxSize;
  float minEnergy, maxEnergy;
  Vector3 worldVelocity;  // thrown up and out of the surface
  Vector3 rndVelocity;
  Vector3 ellipsoid;
  // Positive pulls down: AddSpray negates it into the emitter's force.
  float gravity;
  Color start, end;
};

// The surface name is the lookup key and also the ending of the prefab's and the particle
// material's name: "Wood" gives "ImpactWood" for both.
struct Look {
  std::string_view surface;
  Spray main;
  bool sparks;  // a second, hot spray
  // Null makes the effect silent even when sound is asked for.
  const char* sound;  // surface whose strike sounds
};

// Holds a row for each name in kSurfaces, plus ShellPuff, which has no physical material. Every
// end colour has alpha 0, so the particles fade out. "Ground" must stay in the table, since
// ImpactEffect falls back to it.
constexpr Look kLooks[] = {
    {"Ground",
     {45, 0.10f, 0.34f, 0.7f, 1.6f, {0, 1.6f, 0}, {1.6f, 1.2f, 1.6f}, {0.08f, 0.05f, 0.08f}, 2.5f,
      {0.52f, 0.43f, 0.31f, 0.85f}, {0.60f, 0.53f, 0.42f, 0}},
     false, "Ground"},
    {"Wood",
     {34, 0.03f, 0.08f, 0.6f, 1.2f, {0, 1.4f, 0}, {2.6f, 2.2f, 2.6f}, {0.05f, 0.05f, 0.05f}, 9.8f,
      {0.78f, 0.62f, 0.40f, 1}, {0.55f, 0.42f, 0.27f, 0}},
     false, "Wood"},
    {"Stone",
     {30, 0.03f, 0.09f, 0.5f, 1.0f, {0, 1.8f, 0}, {2.8f, 2.4f, 2.8f}, {0.04f, 0.04f, 0.04f}, 9.8f,
      {0.62f, 0.61f, 0.58f, 1}, {0.50f, 0.50f, 0.48f, 0}},
     true, "Stone"},
    {"Water",
     {70, 0.05f, 0.16f, 0.6f, 1.1f, {0, 4.2f, 0}, {1.1f, 1.6f, 1.1f}, {0.15f, 0.02f, 0.15f}, 9.8f,
      {0.86f, 0.92f, 0.96f, 0.9f}, {0.75f, 0.85f, 0.92f, 0}},
     false, "Water"},
    {"Flesh",
     {38, 0.03f, 0.09f, 0.4f, 0.9f, {0, 0.8f, 0}, {1.6f, 1.4f, 1.6f}, {0.05f, 0.05f, 0.05f}, 9.8f,
      {0.55f, 0.02f, 0.02f, 1}, {0.30f, 0.0f, 0.0f, 0}},
     false, "Flesh"},
    {"ShellPuff",
     {10, 0.04f, 0.10f, 0.4f, 0.8f, {0, 0.4f, 0}, {0.4f, 0.2f, 0.4f}, {0.02f, 0.01f, 0.02f}, 0.5f,
      {0.55f, 0.48f, 0.38f, 0.6f}, {0.6f, 0.55f, 0.45f, 0}},
     false, nullptr},
};

void AddSpray(GameObject& obj, const Spray& s, std::string_view material) {
  auto& e = obj.AddComponent<ParticleEmitter>();
  // The emitter must not stream by itself; the burst sets it off.
  e.emit = false;
  e.minSize = s.minSize;
  e.maxSize = s.maxSize;
  e.minEnergy = s.minEnergy;
  e.maxEnergy = s.maxEnergy;
  e.worldVelocity = s.worldVelocity;
  e.rndVelocity = s.rndVelocity;
  e.ellipsoid = s.ellipsoid;
  e.force = {0, -s.gravity, 0};
  e.startColor = s.start;
  e.endColor = s.end;
  // The burst throws the whole load at once.
  e.maxParticles = s.count;
  e.material = content::ParticleMaterial(material);
}

void Build(GameObject& obj, const Look& look, bool withSound) {
  AddSpray(obj, look.main, std::string("Impact") + std::string(look.surface));
  // The sparks need an emitter with other values, so they get a child object, which goes when the
  // effect goes.
  if (look.sparks) {
    GameObject& sparks = GameObject::Create("Sparks", &obj.transform());
    AddSpray(sparks, {8, 0.02f, 0.04f, 0.12f, 0.3f, {0, 1, 0}, {5, 4, 5}, {0.01f, 0.01f, 0.01f}, 4,
                      {1.0f, 0.85f, 0.45f, 1}, {1.0f, 0.45f, 0.1f, 0}},
             "ImpactSparks");
  }
  obj.AddComponent<ImpactBurst>();
  if (withSound && look.sound) obj.AddComponent<AS_SoundOnHit>().Sounds = content::ImpactSounds(look.sound);
}

}  // namespace

// Everyone who asks for a surface shares one material object, so changing it changes all colliders
// that use it. The map can be searched with a string_view without building a string.
std::shared_ptr<PhysicMaterial> SurfaceMaterial(std::string_view surface) {
  static const std::map<std::string, std::shared_ptr<PhysicMaterial>, std::less<>> made = [] {
    std::map<std::string, std::shared_ptr<PhysicMaterial>, std::less<>> m;
    for (std::string_view s : kSurfaces) m.emplace(std::string(s), PhysicMaterial::Make(std::string(s)));
    return m;
  }();
  if (auto it = made.find(surface); it != made.end()) return it->second;
  LOG_WARN("SCENE: no surface named '{}'", surface);
  return nullptr;
}

// Each look exists with and without sound, so six rows give twelve prefabs. The map never changes
// after it is made, so the returned reference stays valid. The fallback keeps the caller's choice
// of sound.
const Prefab& ImpactEffect(std::string_view surface, bool withSound) {
  static const std::map<std::pair<std::string, bool>, Prefab> made = [] {
    std::map<std::pair<std::string, bool>, Prefab> m;
    // The builder keeps a reference to the row, which is sound because kLooks is static, but
    // copies the loop's flag, which does not last.
    for (const Look& look : kLooks)
      for (bool sound : {true, false})
        m[{std::string(look.surface), sound}] =
            Prefab::Pooled("Impact" + std::string(look.surface), [&look, sound](GameObject& o) { Build(o, look, sound); });
    return m;
  }();
  if (auto it = made.find({std::string(surface), withSound}); it != made.end()) return it->second;
  LOG_WARN("SCENE: no impact effect for surface '{}'; dust instead", surface);
  return made.at({"Ground", withSound});
}

}  // namespace scenes
