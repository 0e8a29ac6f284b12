#include <cmath>
#include <string>

#include "ads/AdManagerObject.h"
#include "content/AnimalModels.h"
#include "content/Primitives.h"
#include "content/ModelParts.h"
#include "content/SceneryModels.h"
#include "content/ScreenSkins.h"
#include "content/Sounds.h"
#include "menus/AnimalSecletion.h"
#include "menus/Cameramove_New.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuStage.h"

using namespace engine;

namespace scenes {

namespace {

// The six quarries on their stands along a clearing, far enough apart that the camera circling one
// shows only a glimpse of its neighbours. The marker is the point circled: mid-body.
struct Stand {
  content::Species species;
  const char* display;  // the screen's display object
  const char* marker;   // the camera's target, as the screen names it
  float height;         // of the marker above the ground; birds hover there too
};
constexpr Stand kStands[] = {
    {content::Species::Stag, "stag", "STAG", 1.1f},     {content::Species::Rabbit, "rabbit", "RABBIT", 0.25f},
    {content::Species::Wolf, "wolf", "Wolf", 0.6f},     {content::Species::Boar, "boar", "BOAR", 0.55f},
    {content::Species::Eagle, "eagle", "EAGLE", 1.4f},  {content::Species::Duck, "duck", "DUCK", 1.0f},
};
constexpr float kSpacing = 16;

MeshPtr ClearingMesh() {
  content::MeshBuilder b("clearing");
  b.colour({0.30f, 0.46f, 0.18f});
  const content::VertexRange grass = b.Grid({140, 60}, 70, 30, content::Place::At({kSpacing * 2.5f, 0, 0}));
  // Patches of lighter and drier grass, so the ground reads as ground under the circling camera.
  b.Shade(grass, [](Vector3 p, Vector3, Color c) {
    const float n = 0.5f + 0.5f * std::sin(p.x * 0.7f) * std::cos(p.z * 0.9f + p.x * 0.2f);
    return content::Mix(c, {0.52f, 0.54f, 0.26f}, n * 0.45f);
  });
  return std::make_shared<Mesh>(b.Build());
}

MeshPtr PlinthMesh() {
  content::MeshBuilder b("plinth");
  b.colour({0.52f, 0.48f, 0.42f});
  b.Frustum(1.7f, 1.55f, 0.18f, {}, 32);
  b.colour({0.36f, 0.30f, 0.22f});
  b.Frustum(1.85f, 1.8f, 0.08f, content::Place::At({0, -0.05f, 0}), 32);
  return std::make_shared<Mesh>(b.Build());
}

}  // namespace

void BuildAnimalSelection() {
  namespace sk = content;
  BuildMenuStage({{0.20f, 0.42f, 0.80f, 1}, {0.72f, 0.82f, 0.92f, 1}, {0.36f, 0.38f, 0.34f, 1},
                  {0.55f, 0.57f, 0.6f, 1}, {48, 35, 0}, 0.9f});

  GameObject& ground = GameObject::Create("Clearing");
  content::AttachMesh(ground, ClearingMesh());
  const MeshPtr plinth = PlinthMesh();

  auto& screenObject = GameObject::Create("AnimalSecletion");
  screenObject.AddComponent<AudioSource>();
  auto& screen = screenObject.AddComponent<AnimalSecletion>();
  Ref<GameObject>* displays[] = {&screen.stag, &screen.rabbit, &screen.wolf, &screen.boar, &screen.eagle, &screen.duck};

  for (int i = 0; i < int(std::size(kStands)); ++i) {
    const Stand& s = kStands[i];
    const Vector3 at{kSpacing * float(i), 0, 0};
    GameObject& base = GameObject::Create("Plinth");
    base.transform().setPosition(at);
    content::AttachMesh(base, plinth);
    // Rocks and bushes round the stand, in the circling camera's view.
    for (int k = 0; k < 6; ++k) {
      const float a = float(k) * 1.047f + float(i) * 0.4f, r = 3.6f + float((k * 7 + i) % 3) * 0.9f;
      GameObject& prop = GameObject::Create(k % 2 ? "Rock" : "Bush");
      prop.transform().setPosition(at + Vector3{std::cos(a) * r, 0, std::sin(a) * r});
      prop.transform().setEulerAngles({0, float(k * 53 + i * 29), 0});
      // The hunts' rocks and bushes are made to be seen from a stand: smaller here, close by.
      prop.transform().setLocalScale(Vector3::one() * (k % 2 ? 0.3f : 0.55f));
      content::AttachMesh(prop, k % 2 ? content::RockMesh(k + i) : content::BushMesh(k + i));
    }
    // Trees behind each stand, so the circling camera always has a backdrop.
    for (int k = 0; k < 3; ++k) {
      GameObject& tree = GameObject::Create("Tree");
      tree.transform().setPosition(at + Vector3{-6.0f + 6.0f * float(k), 0, 9.0f + 2.0f * float(k % 2)});
      tree.transform().setEulerAngles({0, float(i * 61 + k * 97), 0});
      content::AttachMesh(tree, k == 1 ? content::BroadleafTreeMesh(i) : content::PineTreeMesh(i + k));
    }
    GameObject& marker = GameObject::Create(s.marker);
    marker.transform().setPosition(at + Vector3{0, s.height, 0});
    GameObject& display = GameObject::Create(s.display);
    const bool bird = content::IsBird(s.species);
    display.transform().setPosition(at + Vector3{0, bird ? s.height : 0.18f, 0});
    display.transform().setEulerAngles({0, 150, 0});
    content::BuildAnimal(display, s.species);
    *displays[i] = &display;
  }

  screen.bg = &sk::SkinTexture(sk::ScreenSkin::AnimalSelection, "bg");
  screen.huntbtn = &sk::SkinStyle(sk::ScreenSkin::AnimalSelection, "huntbtn");
  screen.RightArrowStyle = &sk::SkinStyle(sk::ScreenSkin::AnimalSelection, "RightArrowStyle");
  screen.LeftArrowStyle = &sk::SkinStyle(sk::ScreenSkin::AnimalSelection, "LeftArrowStyle");
  screen.backbutton = &sk::SkinStyle(sk::ScreenSkin::AnimalSelection, "backbutton");
  screen.btnClick = &content::Sound("btnClick");

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.setTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 50;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 300;
  cameraObject.AddComponent<AudioListener>();
  cameraObject.AddComponent<Cameramove_New>();

  ads::CreateAdManagerObject();
}

}  // namespace scenes
