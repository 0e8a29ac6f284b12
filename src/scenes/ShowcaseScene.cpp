#include "scenes/ShowcaseScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AnimalClips.h"
#include "content/AnimalModels.h"
#include "content/ModelParts.h"
#include "content/RifleModels.h"
#include "content/SceneryModels.h"
#include "content/WorldTextures.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Statics.h"
#include "platform/physics/Terrain.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "scenes/ImpactEffects.h"
#include "scenes/LevelGround.h"
#include "scenes/ShowcaseHunt.h"

using namespace engine;

namespace scenes {

bool Showcase::fog = true;
bool Showcase::night = false;
bool Showcase::nightVision = false;
bool Showcase::viewCamera = true;
int Showcase::animals = 8;
bool Showcase::closeUp = false;
int Showcase::focus = 0;
bool Showcase::hunt = false;
std::string Showcase::shot;
float Showcase::range = 0;
int Showcase::preset = -1;
bool Showcase::watch = false;

void Showcase::RegisterStatics() {
  Statics::Bind("Showcase.fog", fog);
  Statics::Bind("Showcase.night", night);
  Statics::Bind("Showcase.nightVision", nightVision);
  Statics::Bind("Showcase.viewCamera", viewCamera);
  Statics::Bind("Showcase.animals", animals);
  Statics::Bind("Showcase.closeUp", closeUp);
  Statics::Bind("Showcase.focus", focus);
  Statics::Bind("Showcase.hunt", hunt);
  Statics::Bind("Showcase.shot", shot);
  Statics::Bind("Showcase.range", range);
  Statics::Bind("Showcase.preset", preset);
  Statics::Bind("Showcase.watch", watch);
}

void Showcase::ResetStatics() {
  fog = true;
  night = false;
  nightVision = false;
  viewCamera = true;
  animals = 8;
  closeUp = false;
  focus = 0;
  hunt = false;
  shot.clear();
  range = 0;
  preset = -1;
  watch = false;
}

namespace {

// The rifle camera draws this layer only, and the view camera skips it.
constexpr int kRifleLayer = 26;
constexpr int kMaxAnimals = 400;

struct Placement {
  content::Species species;
  Vector3 at;           // x, height above the ground, z
  const char* clip;     // a clip its controllers play
  float yaw;            // turned so the stand sees it three-quarters or side on
  float focusDistance;  // how far the close look stands from it
};

// The first row: one of each species, small ones in front of the large.
constexpr std::array<Placement, 8> kHerd{{
    {content::Species::Rabbit, {-2.4f, 0, 9}, "run", 240, 1.6f},
    {content::Species::Duck, {0.3f, 1.2f, 7}, "fly", 250, 1.9f},
    {content::Species::Eagle, {1.4f, 2.4f, 10}, "flyNormal", 215, 3.4f},
    {content::Species::Wolf, {2.6f, 0, 8.5f}, "howl", 265, 3.2f},
    {content::Species::Stag, {-4.8f, 0, 14}, "walk", 215, 5.2f},
    {content::Species::Bear, {-1.6f, 0, 14.5f}, "idle4Legs", 235, 4.6f},
    {content::Species::Lion, {2.0f, 0, 14}, "walk", 220, 4.4f},
    {content::Species::Boar, {6.6f, 0, 16}, "idle1", 250, 2.9f},
}};

// The hunts' two ambient colours, and fog to go with each.
constexpr Color kDayAmbient{0.64f, 0.665f, 0.687f, 1};
constexpr Color kNightAmbient{0.074f, 0.073f, 0.073f, 1};
constexpr Color kDayFog{0.70f, 0.76f, 0.82f, 1};
constexpr Color kNightFog{0.04f, 0.05f, 0.07f, 1};

// The stand the player looks from, and the two nearer looks.
constexpr Vector3 kStand{0, 1.7f, -2};
constexpr Vector3 kStandEuler{5, 0, 0};
constexpr Vector3 kCloseUp{0.2f, 1.3f, 3.2f};
constexpr Vector3 kCloseUpEuler{7, 0, 0};

void SetLayerRecursive(GameObject& obj, int layer) {
  obj.setLayer(layer);
  for (Transform* child : obj.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

// Applies the switches every frame, so a script can change them between screenshots.
// Engine hooks: Update.
class ShowcaseDirector : public Component {
 public:
  MaterialPtr daySky, nightSky;
  Light* sun = nullptr;
  Camera* view = nullptr;
  std::vector<ImageEffect*> goggles;
  Terrain* ground = nullptr;
  std::vector<Transform*> firstRow;  // the bodies of the first row, in kHerd order
  std::vector<GameObject*> herd;      // every animal
  std::optional<bool> viewShown;      // the view switch as last applied

  void Update() override {
    RenderSettings& rs = RenderSettings::current();
    rs.fog = Showcase::fog;
    rs.skybox = Showcase::night ? nightSky : daySky;
    rs.ambientLight = Showcase::night ? kNightAmbient : kDayAmbient;
    rs.fogColor = Showcase::night ? kNightFog : kDayFog;
    if (sun) sun->setEnabled(!Showcase::night);
    for (ImageEffect* e : goggles) {
      e->setEnabled(Showcase::nightVision);
      // The goggles' grain moves from frame to frame.
      e->SetFloat("time", std::sin(Time::time() * 37.0f));
    }
    if (!view) return;
    // Only a change of the switch: the action camera turns the view off while a shot flies.
    if (viewShown != Showcase::viewCamera) view->setEnabled(Showcase::viewCamera);
    viewShown = Showcase::viewCamera;
    Transform& t = view->transform();
    const int focus = Showcase::focus;
    const bool focused = focus >= 1 && focus <= int(firstRow.size()) && firstRow[std::size_t(focus - 1)];
    // A close look shows the one animal alone, with nothing of the herd in the way.
    for (GameObject* animal : herd) {
      const bool show = !focused || &animal->transform() == firstRow[std::size_t(focus - 1)]->parent();
      if (animal->activeSelf() != show) animal->SetActive(show);
    }
    const std::optional<Vector3> mark = Showcase::watch ? LastShotMark() : std::nullopt;
    if (mark) {
      // A few metres off the line of the shot, a little above its mark, looking at it.
      const Vector3 along = Vector3{mark->x - kStand.x, 0, mark->z - kStand.z}.normalized();
      const Vector3 side = Vector3::Cross(Vector3::up(), along).normalized();
      Vector3 eye = *mark - along * 3.0f + side * 1.6f;
      if (ground) eye.y = std::max(eye.y, ground->SampleHeight(eye) + 0.4f);
      eye.y += 0.6f;
      t.setPosition(eye);
      t.setRotation(Quaternion::LookRotation(*mark - eye));
    } else if (focused) {
      // Stand off the animal's right flank, three-quarters from the front, and look at its body.
      const Placement& p = kHerd[std::size_t(focus - 1)];
      Vector3 target = firstRow[std::size_t(focus - 1)]->position();
      Vector3 away = Quaternion::Euler(0, p.yaw + 55, 0) * Vector3::forward();
      Vector3 eye = target + away * p.focusDistance + Vector3{0, p.focusDistance * 0.25f, 0};
      t.setPosition(eye);
      t.setRotation(Quaternion::LookRotation(target - eye));
    } else {
      Vector3 at = Showcase::closeUp ? kCloseUp : kStand;
      at.y += ground ? ground->SampleHeight(at) : 0;
      t.setPosition(at);
      t.setEulerAngles(Showcase::closeUp ? kCloseUpEuler : kStandEuler);
    }
  }
};

MaterialPtr MakeSky(const char* name, Color top, Color horizon, float stars) {
  auto sky = std::make_shared<Material>();
  sky->name = name;
  sky->shader = ShaderKind::Skybox;
  sky->SetColor("_SkyTop", top);
  sky->SetColor("_SkyHorizon", horizon);
  sky->SetColor("_Ground", {0.36f, 0.38f, 0.34f, 1});
  sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});  // as painted
  sky->SetFloat("_Stars", stars);
  return sky;
}

Light& BuildLook(ShowcaseDirector& director) {
  RenderSettings& rs = RenderSettings::current();
  rs.fogMode = FogMode::ExponentialSquared;
  rs.fogDensity = 0.012f;
  director.daySky = MakeSky("skyboxday", {0.20f, 0.42f, 0.80f, 1}, {0.72f, 0.82f, 0.92f, 1}, 0);
  director.nightSky = MakeSky("skyboxnight", {0.01f, 0.015f, 0.04f, 1}, {0.05f, 0.06f, 0.10f, 1}, 1);

  GameObject& sun = GameObject::Create("mainlight");
  // From behind the stand and to its left, high: the animals' faces are in the light.
  sun.transform().setEulerAngles({50, 30, 0});
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = {1.0f, 0.96f, 0.88f, 1};
  light.intensity = 0.85f;
  light.shadows = true;
  return light;
}

Terrain& BuildGround() {
  GameObject& ground = GameObject::Create("Terrain");
  ground.transform().setPosition({-200, 0, -200});
  TerrainSettings ts;
  ts.seed = 7;
  ts.resolution = 129;
  ts.width = ts.length = 400;
  ts.hillHeight = 16;
  ts.hillScale = 110;
  ts.ridgeHeight = 22;
  ts.ridgeScale = 160;
  // The meadow of the herd, with hills and crests rising all round it.
  ts.flatAreas.push_back({{200, 208}, 32, 4.0f, 45});
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.Generate(ts);
  auto& look = ground.AddComponent<TerrainRenderer>();
  look.snowLine = 30;
  look.detail = &content::GroundDetailTexture();
  ground.AddComponent<TerrainCollider>().material = SurfaceMaterial("Ground");
  return terrain;
}

GameObject& Plant(const Terrain& terrain, MeshPtr mesh, const char* name, Vector3 at, float yaw, float scale) {
  GameObject& obj = GameObject::Create(name);
  obj.transform().setPosition({at.x, terrain.SampleHeight(at) - 0.1f, at.z});
  obj.transform().setEulerAngles({0, yaw, 0});
  obj.transform().setLocalScale(Vector3::one() * scale);
  content::AttachMesh(obj, std::move(mesh));
  return obj;
}

// What a shot strikes: trunks of wood, rocks of stone, the pond's water. Without the hunt nothing
// is fired, and the shapes only stand there.
void BuildScenery(const Terrain& terrain) {
  // Woods on both sides of the meadow; the view straight ahead stays open to the far hills.
  for (int i = 0; i < 18; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float x = side * (16.0f + float((i * 37) % 23));
    const float z = 12.0f + float((i * 53) % 60);
    MeshPtr mesh = i % 3 == 0 ? content::BroadleafTreeMesh(i) : content::PineTreeMesh(i);
    const Vector3 size = mesh->boundsMax - mesh->boundsMin;
    GameObject& tree = Plant(terrain, std::move(mesh), "Tree", {x, 0, z}, float(i * 47), 0.85f + 0.05f * float(i % 5));
    auto& trunk = tree.AddComponent<CapsuleCollider>();
    trunk.setRadius(std::min(0.45f, std::max(size.x, size.z) * 0.15f));
    trunk.setHeight(size.y * 0.6f);
    trunk.setCenter({0, size.y * 0.3f, 0});
    trunk.material = SurfaceMaterial("Wood");
  }
  const Vector3 bushes[] = {{-7, 0, 12}, {7.5f, 0, 11}, {-10, 0, 20}, {10, 0, 24}, {-4, 0, 24}};
  for (int i = 0; i < 5; ++i) Plant(terrain, content::BushMesh(i), "Bush", bushes[i], float(i * 83), 1.0f);
  const Vector3 rocks[] = {{-9, 0, 17}, {8.5f, 0, 19}, {-12, 0, 8}, {11, 0, 6}};
  for (int i = 0; i < 4; ++i) {
    MeshPtr mesh = content::RockMesh(i);
    const Vector3 size = mesh->boundsMax - mesh->boundsMin;
    GameObject& rock = Plant(terrain, std::move(mesh), "Rock", rocks[i], float(i * 71), 1.0f);
    auto& shape = rock.AddComponent<SphereCollider>();
    shape.setRadius(std::max(size.x, size.z) * 0.4f);
    shape.setCenter({0, size.y * 0.4f, 0});
    shape.material = SurfaceMaterial("Stone");
  }
  // A pond in the meadow, off to the right of the herd; its surface stops a bullet, and what
  // falls in lies on the ground under it.
  GameObject& pond = GameObject::Create("Water");
  pond.transform().setPosition({13, terrain.SampleHeight({13, 0, 14}) + 0.05f, 14});
  content::BuildWater(pond, 8, 6);
  auto& surface = CreateWaterSurface(pond.transform().position()).AddComponent<BoxCollider>();
  surface.setCenter({0, -0.1f, 0});
  surface.setSize({8, 0.2f, 6});
  surface.material = SurfaceMaterial("Water");
}

void BuildHerd(const Terrain& terrain, ShowcaseDirector& director) {
  std::vector<Transform*>& firstRow = director.firstRow;
  firstRow.assign(kHerd.size(), nullptr);
  const int count = std::clamp(Showcase::animals, 0, kMaxAnimals);
  for (int n = 0; n < count; ++n) {
    const std::size_t s = std::size_t(n) % kHerd.size();
    const int row = n / int(kHerd.size());
    const Placement& p = kHerd[s];
    // Further rows stand behind the first, a little offset so that they show between it.
    Vector3 at = p.at + Vector3{row % 2 ? 1.6f : 0.0f, 0, 9.0f * float(row)};
    GameObject& animal = GameObject::Create(std::string(content::SpeciesName(p.species)) +
                                            (row ? std::to_string(row + 1) : std::string()));
    animal.transform().setPosition({at.x, terrain.SampleHeight(at) + at.y, at.z});
    animal.transform().setEulerAngles({0, p.yaw, 0});
    content::AnimalModel model = content::BuildAnimal(animal, p.species);
    if (model.animation) {
      model.animation->cullingType = AnimationCullingType::BasedOnRenderers;
      // The clip becomes the default too: playing by itself at Start would otherwise replace it.
      for (const content::ClipPtr& clip : content::ClipsFor(p.species))
        if (clip->name == p.clip) model.animation->clip = clip;
      model.animation->Play(p.clip);
      // Rows out of step, so the herd does not move as one.
      if (AnimationState* state = model.animation->state(p.clip)) state->setNormalizedTime(0.37f * float(n));
    }
    if (row == 0) firstRow[s] = model.body;
    director.herd.push_back(&animal);
  }
}

ImageEffect& AddGoggles(GameObject& camera) {
  auto& nv = camera.AddComponent<ImageEffect>();
  nv.shaderName = "Image Effects/Night Vision";
  // The goggles' light weight; in daylight they are near their limit.
  nv.colors["lum"] = {1.0f, 1.0f, 1.0f, 1};
  nv.SetFloat("noiseFactor", 0.005f);
  nv.setEnabled(Showcase::nightVision);
  return nv;
}

}  // namespace

void BuildShowcase() {
  GameObject& directorObject = GameObject::Create("ShowcaseDirector");
  auto& director = directorObject.AddComponent<ShowcaseDirector>();
  director.sun = &BuildLook(director);
  Terrain& terrain = BuildGround();
  BuildScenery(terrain);
  if (Showcase::hunt)
    director.herd = BuildShowcaseHunt(terrain);
  else
    BuildHerd(terrain, director);
  director.ground = &terrain;

  GameObject& view = GameObject::Create("Main Camera");
  view.setTag("MainCamera");
  auto& camera = view.AddComponent<Camera>();
  camera.fieldOfView = 55;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 600;
  camera.cullingMask = ~(1u << kRifleLayer);
  view.AddComponent<AudioListener>();
  ImageEffect& viewGoggles = AddGoggles(view);

  // The rifle camera draws the rifle over the view, clearing depth only.
  GameObject& gunObject = GameObject::Create("GunCamera", &view.transform());
  auto& gunCamera = gunObject.AddComponent<Camera>();
  gunCamera.depth = 1;
  gunCamera.clearFlags = CameraClearFlags::Depth;
  gunCamera.cullingMask = 1u << kRifleLayer;
  gunCamera.fieldOfView = 50;
  gunCamera.nearClipPlane = 0.02f;
  gunCamera.farClipPlane = 10;
  ImageEffect& gunGoggles = AddGoggles(gunObject);

  GameObject& rifle = GameObject::Create("Rifle", &gunObject.transform());
  rifle.transform().setLocalPosition({0.21f, -0.25f, 0.46f});
  rifle.transform().setLocalEulerAngles({0, -3, 0});
  content::BuildRifle(rifle, 1);
  SetLayerRecursive(rifle, kRifleLayer);

  director.view = &camera;
  director.goggles = {&viewGoggles, &gunGoggles};
  director.Update();
}

}  // namespace scenes
