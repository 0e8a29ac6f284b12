/*
 * Turns a herd entry into a living animal: it works out a starting pose, builds the body there,
 * hangs it under the group and adds the controller its brain calls for, wired to the patrol and
 * chain points. The player is not needed at this stage. Controllers that watch him leave a hook in
 * the caller's list, and calling that hook with the player's rig and the ground fills in the
 * missing target.
 */
#include "scenes/HerdAnimals.h"

#include <string>
#include <type_traits>

#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"
#include "animals/Bear_Controller_Snow.h"
#include "animals/BoarController_Idle.h"
#include "animals/BoarController_Walk.h"
#include "animals/Duck_ControllerNew.h"
#include "animals/Eagle_controllerNew.h"
#include "animals/LionController.h"
#include "animals/Rabbit_Controller.h"
#include "animals/Rabbit_ControllerNew.h"
#include "animals/Rabbit_Idle.h"
#include "animals/ShotLabel.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller.h"
#include "animals/Wolf_Controller_New.h"
#include "animals/Wolf_Idle.h"
#include "content/AnimalClips.h"
#include "content/HudSkin.h"
#include "scenes/HuntAnimal.h"

using namespace engine;

namespace scenes {

namespace {

// Walking and running paces, metres a second; the clips keep their feet on the ground at these.
struct Pace {
  float walk, run;
};
// The return after the switch serves a species without a case, which would walk at 1.5 and run at
// 5.
Pace PaceOf(content::Species s) {
  switch (s) {
    case content::Species::Stag: return {1.4f, 8};
    case content::Species::Rabbit: return {2.5f, 4};
    case content::Species::Wolf: return {1.5f, 7};
    case content::Species::Boar: return {1.0f, 4};
    case content::Species::Bear: return {1.5f, 5.5f};
    case content::Species::Lion: return {1.5f, 8};
    case content::Species::Duck: return {7, 7};
    case content::Species::Eagle: return {9, 9};
  }
  return {1.5f, 5};
}

// A template because it relies on the controllers' field names rather than on a common base; a
// walker missing one of the four fields fails to compile.
template <class Walker>
void Patrol(Walker& c, const HerdPoints& p) {
  c.starttarget = p.patrol[0];
  c.target2 = p.patrol[1];
  c.target3 = p.patrol[2];
  c.target4 = p.patrol[3];
}

// A chain shorter than a controller's list of points gives null for the rest: with three points, a
// stalking wolf's `attackpoint4` and `attackpoint5` are null.
Transform* Chain(const HerdPoints& p, std::size_t i) { return i < p.chain.size() ? p.chain[i] : nullptr; }

// The floating "Head Shoot" or "Body Shoot" price over the hunt, as the stags spawn it.
Prefab ShotLabelTemplate() {
  return Prefab{"ShotLabel", [](GameObject& label) {
                  label.AddComponent<ShotLabel>().style = &content::HudSkin::Style("rewardstyle");
                }};
}

// A body hit is tied to the whole animal's root object, a head hit to the separate head part.
template <class Stag>
void StagParts(Stag& c, const HuntAnimal& a) {
  c.parts.bodyhit = a.root;
  c.parts.headhit = a.headPart;
  c.parts.labelobject = ShotLabelTemplate();
}

// The player a controller watches: the hunter himself, or the ground under him for a predator
// whose bite could not reach up a stand.
template <class C, class Owner, class Field>
void WatchPlayer(std::vector<PlayerHook>& hooks, C& controller, Field Owner::*field, bool feet) {
  // The hook outlives this call, so it holds a `Ref` instead of the bare reference; if the
  // controller is gone by the time the hook runs, `get()` gives null and nothing is written.
  Ref<C> ref(&controller);
  hooks.push_back([ref, field, feet](const PlayerRig& rig, GameObject& ground) {
    if (C* c = ref.get()) c->*field = feet ? &ground.transform() : &rig.player->transform();
  });
}

}  // namespace

std::string HerdAnimalName(const HerdAnimal& animal) {
  return std::string(content::SpeciesName(animal.species)) + " " + std::string(animal.group);
}

GameObject& AddHerdAnimal(GameObject& group, const HerdAnimal& animal, const HerdPoints& points,
                          std::vector<PlayerHook>& hooks) {
  // Every brain except these three idle ones counts as roaming, so its patrol points 0 and 3 must
  // be set: both are dereferenced below, even for the controllers that are given no patrol.
  const bool roams = animal.brain != Brain::WolfIdle && animal.brain != Brain::BoarIdle &&
                     animal.brain != Brain::RabbitIdle;
  // A roaming animal sets out from the last point of its loop towards the first.
  Vector3 at = group.transform().position();
  // An idle animal stands at the group's position, facing 0 to 359 degrees by the hash of its
  // group name: groups tend to face different ways, while idle animals sharing a group name face
  // the same way.
  float yaw = float(std::hash<std::string_view>{}(animal.group) % 360u);
  if (roams) {
    at = points.patrol[3]->position();
    const Vector3 ahead = points.patrol[0]->position() - at;
    // The heading is measured from +z towards +x, hence x before z: a first point straight along
    // +x gives 90 degrees, one along +z gives 0. Height plays no part.
    yaw = std::atan2(ahead.x, ahead.z) * Mathf::Rad2Deg;
  }
  const HuntAnimal a = BuildHuntAnimal(animal.species, HerdAnimalName(animal), at, yaw);
  // The pose above is in world space, so the `true` keeps the animal where it was built instead of
  // reading its position as an offset from the group.
  a.root->transform().SetParent(&group.transform(), true);
  Transform* self = &a.root->transform();
  const Pace pace = PaceOf(animal.species);

  // The pieces most controllers share: the animated transform, the paces and the patrol.
  auto walker = [&]<class C>(std::type_identity<C>) -> C& {
    // The two `requires` checks let controllers without `myTransform` or `runSpeed` share this
    // helper; `moveSpeed` and the four patrol targets are mandatory.
    auto& c = a.root->AddComponent<C>();
    if constexpr (requires { c.myTransform; }) c.myTransform = self;
    c.moveSpeed = pace.walk;
    if constexpr (requires { c.runSpeed; }) c.runSpeed = pace.run;
    Patrol(c, points);
    return c;
  };
  // Also sets the hit parts and the label, so the two brains using it make no `StagParts` call of
  // their own.
  auto flight = [&](auto& stag) {
    stag.runpoint1 = Chain(points, 0);
    stag.runpoint2 = Chain(points, 1);
    stag.runpoint3 = Chain(points, 2);
    StagParts(stag, a);
  };
  // For controllers with `Myself` and `Speed` fields. They get no patrol targets; the loop still
  // decides where they start and which way they face.
  auto wander = [&]<class C>(std::type_identity<C>) -> C& {
    auto& c = a.root->AddComponent<C>();
    c.Myself = self;
    c.Speed = pace.walk;
    return c;
  };
  using std::type_identity;

  // There is no default: a brain without a case here would leave an animal with a body but no
  // controller.
  switch (animal.brain) {
    case Brain::WolfIdle: {
      auto& c = a.root->AddComponent<Wolf_Idle>();
      c.myTransform = self;
      WatchPlayer(hooks, c, &Wolf_Idle::player, false);
      break;
    }
    case Brain::WolfWalker: walker(type_identity<Wolf_Controller_New>{}); break;
    // The flag passed to `WatchPlayer` is true here, as for the lion and the bears, so the wolf's
    // target is the ground object's transform and not the hunter's.
    case Brain::WolfStalker: {
      auto& c = walker(type_identity<Wolf_Controller>{});
      c.attackpoint1 = Chain(points, 0);
      c.attackpoint2 = Chain(points, 1);
      c.attackpoint3 = Chain(points, 2);
      c.attackpoint4 = Chain(points, 3);
      c.attackpoint5 = Chain(points, 4);
      WatchPlayer(hooks, c, &Wolf_Controller::player, true);
      break;
    }
    case Brain::BoarIdle: a.root->AddComponent<BoarController_Idle>(); break;
    case Brain::BoarWalker: walker(type_identity<BoarController_Walk>{}); break;
    case Brain::RabbitIdle: a.root->AddComponent<Rabbit_Idle>().Myself = self; break;
    case Brain::RabbitWalker: walker(type_identity<Rabbit_ControllerNew>{}); break;
    case Brain::RabbitRunner: {
      auto& c = wander(type_identity<Rabbit_Controller>{});
      WatchPlayer(hooks, c, &Rabbit_Controller::myplayer, false);
      break;
    }
    case Brain::StagWalker: StagParts(walker(type_identity<StagController_Walking>{}), a); break;
    case Brain::StagGrazer: StagParts(walker(type_identity<StagHeadShoot_Controller>{}), a); break;
    case Brain::StagFleeing: {
      auto& c = walker(type_identity<Stag_Controller>{});
      flight(c);
      WatchPlayer(hooks, c, &Stag_Controller::player, false);
      break;
    }
    case Brain::StagSnow: {
      auto& c = walker(type_identity<Stag_Controller_Snow>{});
      flight(c);
      WatchPlayer(hooks, c, &Stag_Controller_Snow::player, false);
      break;
    }
    case Brain::Lion: {
      auto& c = walker(type_identity<LionController>{});
      c.attackpoint1 = Chain(points, 0);
      c.attackpoint2 = Chain(points, 1);
      // It runs in to 3 m and claws on from there.
      c.attackdistance = 3.5f;
      WatchPlayer(hooks, c, &LionController::player, true);
      break;
    }
    case Brain::BearRunner: {
      auto& c = wander(type_identity<BearEnemy1>{});
      // `wander` sets just the walking pace, so the run is added here; `BearCharger` below is
      // given the walking pace alone.
      c.runspeed = pace.run;
      WatchPlayer(hooks, c, &BearEnemy1::myplayer, true);
      break;
    }
    case Brain::BearCharger: WatchPlayer(hooks, wander(type_identity<BearEnemy>{}), &BearEnemy::myplayer, true); break;
    case Brain::BearSnow: {
      auto& c = walker(type_identity<Bear_Controller_Snow>{});
      WatchPlayer(hooks, c, &Bear_Controller_Snow::player, true);
      break;
    }
    case Brain::DuckCourse:
    case Brain::EagleCourse: {
      // The cast gives both branches the same type, a `CourseBird` reference, so the lines below
      // can set up duck and eagle alike.
      animals::CourseBird& bird = animal.brain == Brain::DuckCourse
                                      ? static_cast<animals::CourseBird&>(walker(type_identity<Duck_ControllerNew>{}))
                                      : walker(type_identity<Eagle_controllerNew>{});
      bird.myobject = a.root;
      // The clips are searched by name, following the species rather than the brain. Without a
      // "falling" clip the field keeps the value it had, and with several the last one wins.
      for (const content::ClipPtr& clip : content::ClipsFor(animal.species))
        if (clip->name == "falling") bird.fall.falltogroud = clip;
      break;
    }
  }
  return *a.root;
}

}  // namespace scenes
