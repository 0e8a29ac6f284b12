/*
 * Puts two animated birds into the scene on a layer of their own, with a camera and a directional
 * light to show them. BuildMenuBirds makes the camera and light first, then a duck whose MenuDuck
 * component is handed three points, then an eagle that is carried by its parent object. That
 * parent plays a looping clip which EagleLoop computes key by key. Each bird gets its layer only
 * after its model is built, because the layer is written to the objects that exist at that moment.
 */
#include "scenes/MenuBirds.h"

#include <cmath>
#include <memory>
#include <vector>

#include "animals/MenuDuck.h"
#include "animals/MenuEagle.h"
#include "content/AnimalModels.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

using namespace engine;

namespace scenes {

namespace {

// The birds' layer: only their camera draws it.
constexpr int kBirdsLayer = 25;
// The eagle's loop: centre, radius, height and the seconds of one round.
constexpr Vector3 kEagleCentre{13, 10.5f, 32};
constexpr float kEagleRadius = 2.5f, kEagleRound = 9;

void SetLayerRecursive(GameObject& obj, int layer) {
  obj.setLayer(layer);
  // A layer belongs to a single object, so every descendant must be set too, or parts of the model
  // would be missing from the birds' camera.
  for (Transform* child : obj.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

Transform* Point(const char* name, Vector3 at) {
  GameObject& p = GameObject::Create(name);
  p.transform().setPosition(at);
  return &p.transform();
}

// One round of the eagle's circle, banked into the turn, as the scene's own animation.
std::shared_ptr<const AnimationClip> EagleLoop() {
  auto clip = std::make_shared<AnimationClip>("menuEagleLoop", kEagleRound, WrapMode::Loop);
  std::vector<VectorKey> moves;
  std::vector<VectorKey> turns;
  const int keys = 48;
  // The inclusive bound gives 49 keys, 7.5 degrees and 0.1875 s apart. The last one, at 9 s,
  // repeats the first position, so the loop closes without a jump.
  for (int i = 0; i <= keys; ++i) {
    const float t = kEagleRound * float(i) / float(keys);
    const float a = 2 * 3.14159265f * float(i) / float(keys);
    // The height swings twice per round, between 9.9 and 11.1. At i = 12 the angle is 90 degrees
    // and the position is (13, 10.5, 34.5).
    moves.push_back({t, kEagleCentre + Vector3{kEagleRadius * std::cos(a), 0.6f * std::sin(2 * a), kEagleRadius * std::sin(a)}});
    // Flying anticlockwise seen from above: heading along the tangent, banked 20 degrees inward.
    turns.push_back({t, {0, -a * 57.2958f, 20}});
  }
  clip->Position("", std::move(moves), Interpolation::Smooth);
  clip->EulerRotation("", std::move(turns));
  return clip;
}

}  // namespace

void BuildMenuBirds() {
  GameObject& eye = GameObject::Create("BirdsCamera");
  auto& camera = eye.AddComponent<Camera>();
  camera.depth = 10;
  // Clearing depth alone keeps the picture already drawn, so the birds appear over it.
  camera.clearFlags = CameraClearFlags::Depth;
  camera.cullingMask = 1u << kBirdsLayer;
  camera.fieldOfView = 50;
  camera.drawOverScreens = true;
  GameObject& sun = GameObject::Create("BirdsLight");
  sun.transform().setEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 0.9f;

  GameObject& duck = GameObject::Create("MenuDuck");
  duck.transform().setPosition({-14, 8, 24});
  content::AnimalModel duckModel = content::BuildAnimal(duck, content::Species::Duck);
  if (duckModel.animation) duckModel.animation->cullingType = AnimationCullingType::AlwaysAnimate;
  auto& flyer = duck.AddComponent<MenuDuck>();
  flyer.Speed = 3;
  flyer.point1 = Point("MenuDuckPoint1", {-15, 0, 26});
  flyer.point2 = Point("MenuDuckPoint2", {-13, 0, 21});
  flyer.point3 = Point("MenuDuckPoint3", {-10, 0, 28});
  SetLayerRecursive(duck, kBirdsLayer);

  GameObject& course = GameObject::Create("MenuEagleFlight");
  auto& loop = course.AddComponent<Animation>();
  loop.cullingType = AnimationCullingType::AlwaysAnimate;
  loop.clip = EagleLoop();
  loop.AddClip(loop.clip);
  // The clip moves the parent and the eagle follows as its child, which leaves the eagle's own
  // transform free for its model's animation and MenuEagle.
  GameObject& eagle = GameObject::Create("MenuEagle", &course.transform());
  content::AnimalModel eagleModel = content::BuildAnimal(eagle, content::Species::Eagle);
  if (eagleModel.animation) eagleModel.animation->cullingType = AnimationCullingType::AlwaysAnimate;
  eagle.AddComponent<MenuEagle>();
  SetLayerRecursive(course, kBirdsLayer);
}

}  // namespace scenes
