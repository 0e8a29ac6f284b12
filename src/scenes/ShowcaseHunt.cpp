/*
 * Fills a terrain with a staged hunt and fires the shots a script asks for. BuildShowcaseHunt
 * creates the marksman, action camera and counters, then places each animal and registers its
 * colliders as targets. On each update the marksman checks Showcase::shot, looks up the named
 * mark, and launches a bullet at it. The mark is kept in a file-wide variable that LastShotMark
 * hands out. The terrain is used by address, so it must outlive the marksman.
 */
#include "scenes/ShowcaseHunt.h"

#include <algorithm>
#include <optional>
#include <string>

#include "animals/BoarController_Idle.h"
#include "animals/Duck_ControllerNew.h"
#include "animals/Rabbit_Controller.h"
#include "animals/ShotLabel.h"
#include "animals/StagController_Walking.h"
#include "animals/Wolf_Controller_New.h"
#include "content/AnimalClips.h"
#include "level/AS_ActionCamera.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "level/PlayerHealth.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "scenes/ActionCameraRig.h"
#include "scenes/BulletTemplate.h"
#include "scenes/HuntAnimal.h"
#include "scenes/ShowcaseScene.h"

using namespace engine;

namespace scenes {

namespace {

// Where the last shot was aimed, for the view that watches it land.
std::optional<Vector3> g_lastMark;

// Carries out the shot the script names: from the view camera (or from `Showcase::range` metres
// short of the mark on that line) at the named part of an animal or at a piece of scenery, with
// the action camera's preset the script chose.
// Engine hooks: Start (the hunt is live), Update.
class ShowcaseMarksman : public Component {
 public:
  // Either collider may be null; MarkOf checks before it uses one.
  struct Target {
    std::string name;
    Collider* body = nullptr;
    Collider* head = nullptr;
  };
  std::vector<Target> targets;
  const Terrain* ground = nullptr;

  void Start() override { GUI_Controller::gameover = false; }

  // Takes one request per frame, written as a name with an optional part: "stag head" gives name
  // "stag" and part "head", while "boar" alone means its body. The split is at the first space, so
  // names can't contain one.
  void Update() override {
    if (Showcase::shot.empty()) return;
    const std::string shot = Showcase::shot;
    // Cleared before anything can fail, so a request is tried once and not repeated every frame.
    Showcase::shot.clear();
    const auto space = shot.find(' ');
    const std::string name = shot.substr(0, space);
    const std::string part = space == std::string::npos ? "body" : shot.substr(space + 1);
    const GameObject* view = GameObject::FindWithTag("MainCamera");
    const std::optional<Vector3> mark = MarkOf(name, part);
    if (!mark || !view) {
      LOG_WARN("SHOWCASE: nothing called '{}' with a {} to shoot at", name, part);
      return;
    }
    Vector3 from = view->transform().position();
    if (Showcase::range > 0) {
      // Keeps the line from camera to mark but sets the distance: with a range of 100 and a mark
      // 30 m away, the shot starts 70 m behind the camera.
      from = *mark - (*mark - from).normalized() * Showcase::range;
      // Far back the meadow rises into the hills: the shot leaves from above them.
      if (ground) from.y = std::max(from.y, ground->SampleHeight(from) + 1.7f);
    }
    // The preset is chosen before the bullet exists, so it is already in place when the bullet
    // starts.
    if (AS_ActionCamera* action = AS_ActionCamera::Find()) action->PresetIndex = Showcase::preset;
    Instantiate(BulletPrefab(), from, Quaternion::LookRotation(*mark - from));
    g_lastMark = mark;
    FPSInputController::firestatus = true;
  }

 private:
  // Searches the registered animals first, then the terrain, then any object of that name with a
  // collider. Empty means there is nothing to aim at.
  std::optional<Vector3> MarkOf(const std::string& name, const std::string& part) const {
    for (const Target& t : targets) {
      if (t.name != name) continue;
      // Any part other than "head" counts as the body.
      const Collider* aim = part == "head" ? t.head : t.body;
      if (aim) return aim->bounds().center;
      // A known animal without the wanted collider ends the search here, so no other object is hit
      // in its place.
      return std::nullopt;
    }
    // The meadow a few metres in front of the herd.
    if (name == "Terrain" && ground) {
      const Vector3 spot{2.5f, 0, 10};
      return Vector3{spot.x, ground->SampleHeight(spot), spot.z};
    }
    if (const GameObject* thing = GameObject::Find(name))
      if (const auto* shape = thing->GetComponent<Collider>()) return shape->bounds().center;
    return std::nullopt;
  }
};

// The y of `at` is a height above the ground, not a world height: {-8, 7, 22} lies 7 m over the
// land at that spot.
Transform* Point(const char* name, const Terrain& terrain, Vector3 at, const char* tag = nullptr) {
  GameObject& p = GameObject::Create(name);
  if (tag) p.setTag(tag);
  p.transform().setPosition({at.x, terrain.SampleHeight(at) + at.y, at.z});
  return &p.transform();
}

// Returns null when the species has no clip of that name.
content::ClipPtr Clip(content::Species s, std::string_view name) {
  for (const content::ClipPtr& c : content::ClipsFor(s))
    if (c->name == name) return c;
  return nullptr;
}

Prefab LabelTemplate() {
  return {"ShotLabel", [](GameObject& o) { o.AddComponent<ShotLabel>(); }};
}

}  // namespace

// Empty until the first shot of the current hunt has found its mark.
std::optional<Vector3> LastShotMark() { return g_lastMark; }

// Returns the animals' root objects in the order they were placed; the scene holds them, the list
// does not own them.
std::vector<GameObject*> BuildShowcaseHunt(const Terrain& terrain) {
  using content::Species;
  std::vector<GameObject*> animals;
  auto& marksman = GameObject::Create("ShowcaseMarksman").AddComponent<ShowcaseMarksman>();
  marksman.ground = &terrain;
  // The variable outlives a scene, so a mark from an earlier hunt must be dropped here.
  g_lastMark.reset();
  BuildActionCamera();
  GameObject& counters = GameObject::Create("Counters");
  counters.AddComponent<DragonCounter>();
  counters.AddComponent<GUI_Score>();
  counters.AddComponent<PlayerHealth>();

  // Every animal goes through here, so the returned list and the marksman's targets stay in step.
  // As in Point, the y given is added to the ground height.
  auto place = [&](Species s, const char* name, Vector3 at, float yaw) {
    HuntAnimal a = BuildHuntAnimal(s, name, {at.x, terrain.SampleHeight(at) + at.y, at.z}, yaw);
    animals.push_back(a.root);
    marksman.targets.push_back({name, a.root->GetComponent<Collider>(),
                                a.headPart ? a.headPart->GetComponent<Collider>() : nullptr});
    return a;
  };
  // Two stags walking their rounds across the meadow, for a head shot and a body shot.
  for (int i = 0; i < 2; ++i) {
    // The first stag starts at (-4.5, 13), the second at (3.5, 15).
    const float x = i ? 3.5f : -4.5f, z = i ? 15.0f : 13.0f;
    HuntAnimal a = place(Species::Stag, i ? "stag2" : "stag", {x, 0, z}, i ? 250.0f : 110.0f);
    auto& c = a.root->AddComponent<StagController_Walking>();
    c.myTransform = &a.root->transform();
    c.moveSpeed = 1.3f;
    c.starttarget = Point("stagpoint", terrain, {x, 0, z + 1});
    // The sign of the 6 m side step is flipped for the second stag, so the rounds are mirrored:
    // the first goes from x = -4.5 to 1.5, the second from 3.5 to -2.5.
    c.target2 = Point("stagpoint", terrain, {x + (i ? -6.0f : 6.0f), 0, z + 2});
    c.target3 = Point("stagpoint", terrain, {x + (i ? -6.0f : 6.0f), 0, z + 9});
    c.target4 = Point("stagpoint", terrain, {x, 0, z + 8});
    c.parts.bodyhit = a.root;
    c.parts.headhit = a.headPart;
    c.parts.labelobject = LabelTemplate();
  }
  HuntAnimal boar = place(Species::Boar, "boar", {7, 0, 11}, 250);
  boar.root->AddComponent<BoarController_Idle>();

  HuntAnimal wolf = place(Species::Wolf, "wolf", {-1, 0, 20}, 180);
  auto& w = wolf.root->AddComponent<Wolf_Controller_New>();
  w.myTransform = &wolf.root->transform();
  w.moveSpeed = 1.4f;
  w.starttarget = Point("wolfpoint", terrain, {-1, 0, 19});
  w.target2 = Point("wolfpoint", terrain, {-9, 0, 22});
  w.target3 = Point("wolfpoint", terrain, {-9, 0, 30});
  w.target4 = Point("wolfpoint", terrain, {-1, 0, 28});

  HuntAnimal rabbit = place(Species::Rabbit, "rabbit", {-2, 0, 9}, 90);
  auto& r = rabbit.root->AddComponent<Rabbit_Controller>();
  r.Myself = &rabbit.root->transform();
  r.Speed = 2.5f;
  // The rabbit's points are told apart by their tags, as all three share a name and their pointers
  // are not handed to the controller.
  Point("rabbitpoint", terrain, {-5, 0, 8}, "target1");
  Point("rabbitpoint", terrain, {1, 0, 10}, "target2");
  Point("rabbitpoint", terrain, {-2, 0, 12}, "target3");

  HuntAnimal duck = place(Species::Duck, "duck", {0, 6, 16}, 0);
  auto& d = duck.root->AddComponent<Duck_ControllerNew>();
  d.myTransform = &duck.root->transform();
  d.myobject = duck.root;
  // The lookup goes by the clip's exact name; a name that doesn't match would leave this null.
  d.fall.falltogroud = Clip(Species::Duck, "falling");
  d.moveSpeed = 5;
  d.starttarget = Point("duckpoint", terrain, {-8, 7, 22});
  d.target2 = Point("duckpoint", terrain, {8, 8, 24});
  d.target3 = Point("duckpoint", terrain, {10, 6, 12});
  d.target4 = Point("duckpoint", terrain, {-6, 6, 12});
  return animals;
}

}  // namespace scenes
