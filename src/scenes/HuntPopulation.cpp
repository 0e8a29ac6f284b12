/*
 * Fills a hunt scene with its animals and the controllers that switch them. The groups are made
 * first and kept in a map by name; the scene's set-up, picked by scene name, then takes its
 * references from that map and from named scene objects, and the career set-up joins it on the
 * same owner object. What needs the player cannot be filled in yet, so it is queued as a hook.
 * Connect runs the hooks in the order they were queued, once the player's rig exists and its
 * cameras have their goggles.
 */
#include "scenes/HuntPopulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/GogglesSkin.h"
#include "content/HudSkin.h"
#include "level/CareerController.h"
#include "level/DuckLevelController.h"
#include "level/LevelController.h"
#include "level/Level_2_Controller.h"
#include "level/Level_Controller_Snow.h"
#include "level/NightVision.h"
#include "level/StagInstantiate.h"
#include "level/WolfInstantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "scenes/HerdPoints.h"
#include "scenes/HuntEffects.h"
#include "scenes/HuntHerds.h"
#include "scenes/HuntingStand.h"
#include "scenes/LevelLook.h"

using namespace engine;

namespace scenes {

namespace {

using Groups = std::map<std::string, GameObject*, std::less<>>;

// Slot i takes the group numbered first + i, so wolfnight1 lands in slot 0, while a family counted
// from 0, like Level5's Rabbit, passes first = 0 to put Rabbit0 there. A number without a group
// leaves its slot as it was.
template <std::size_t N>
void Fill(std::array<Ref<GameObject>, N>& refs, const Groups& groups, std::string_view family, int first = 1) {
  for (std::size_t i = 0; i < N; ++i) {
    const std::string name = std::string(family) + std::to_string(first + int(i));
    if (auto it = groups.find(name); it != groups.end()) refs[i] = it->second;
  }
}

// Every group of a family, in number order, for the career set-up.
CareerController::Family FamilyOf(const Groups& groups, std::string_view family, int first, int last) {
  CareerController::Family f{std::string(family), {}, first};
  for (int n = first; n <= last; ++n) {
    // A missing group still takes its place as a null entry, so that the entry at index i is the
    // one numbered first + i. With first 2, last 4 and no group 3, the list is 2, null, 4.
    auto it = groups.find(std::string(family) + std::to_string(n));
    f.objects.emplace_back(it == groups.end() ? nullptr : it->second);
  }
  return f;
}

// The requires test lets one template serve set-ups with and without a textstyle field: for those
// without it the assignment is dropped at compile time.
template <class Setup>
void GiveGoggles(Setup& setup) {
  setup.nightstyle = &content::GogglesSkin::Style("nightstyle");
  if constexpr (requires { setup.textstyle; }) setup.textstyle = &content::GogglesSkin::Style("nightlabel");
}

}  // namespace

// Working state of one Build call. It holds references to Build's arguments and to the result
// being filled, so it must not outlive that call; the map's pointers own nothing.
struct PopulationBuilder {
  const LevelPlace& place;
  const Terrain& ground;
  HuntPopulation& out;
  Groups groups;

  // The y of a Vector2 is the world's z here, so at.y goes into the third coordinate and the
  // height comes from the land.
  Vector3 OnGround(Vector2 at, float above = 0) const {
    return {at.x, ground.SampleHeight({at.x, 0, at.y}) + above, at.y};
  }

  void BuildGroups() {
    // A scene without a herd table gets neither groups nor tagged points; its set-ups still get
    // built, with their group references left unfilled.
    const HuntHerds* herds = FindHuntHerds(place.scene);
    if (!herds) return;
    for (const HerdAnimal& animal : herds->animals) {
      GameObject& group = GameObject::Create(std::string(animal.group));
      group.transform().setPosition(OnGround(animal.home));
      groups[std::string(animal.group)] = &group;
      // The hook list goes along so that an animal's parts can ask for the player too; these hooks
      // come before those of the set-ups.
      AddHerdAnimal(group, animal, BuildHerdPoints(group, animal, place, ground), out.hooks_);
      // Switched off only after its parts are on it. It stays in the map, so a set-up still gets a
      // reference to it and can switch it on.
      if (animal.builtOff) group.SetActive(false);
    }
    // Points and tags are paired by index and the shorter list ends the loop, so an empty list
    // makes no points. Keep the order of the herd table's points in step with the tag tables.
    auto tagged = [&](std::span<const Vector2> at, std::span<const std::string_view> tags) {
      for (std::size_t i = 0; i < at.size() && i < tags.size(); ++i) {
        GameObject& point = GameObject::Create(std::string(tags[i]));
        point.setTag(std::string(tags[i]));
        point.transform().setPosition(OnGround(at[i]));
      }
    };
    tagged(herds->wanderPoints, kWanderTags);
    tagged(herds->attackPoints, kAttackTags);
  }

  // Inactive stands are found as well. A missing one is logged and comes back as a null reference,
  // and the build goes on.
  Ref<GameObject> Stand(std::string_view name) const {
    GameObject* stand = GameObject::FindIncludingInactive(name);
    if (!stand) LOG_WARN("SCENE: '{}' has no stand '{}' for its set-up", place.scene, name);
    return stand;
  }

  // The player's references, once he exists.
  template <class Setup>
  void PlayerInto(Setup& setup, Ref<GameObject> Setup::*field) {
    // The hook keeps a Ref and not the set-up's address, since it runs later, from Connect: if the
    // set-up is gone by then, the hook does nothing.
    Ref<Setup> ref(&setup);
    out.hooks_.push_back([ref, field](const PlayerRig& rig, GameObject&) {
      if (Setup* s = ref.get()) s->*field = rig.player;
    });
  }

  // Raising goggles_ makes Connect put a NightVision on each camera before it runs the hooks,
  // which is why GetComponent can find one here. A rig without one of the cameras leaves that
  // field null. Both a scene's set-up and the career's may call this: each queues a hook of its
  // own, and the flag is simply raised again.
  template <class Setup>
  void GogglesInto(Setup& setup) {
    GiveGoggles(setup);
    out.goggles_ = true;
    Ref<Setup> ref(&setup);
    out.hooks_.push_back([ref](const PlayerRig& rig, GameObject&) {
      Setup* s = ref.get();
      if (!s) return;
      s->nightvision = rig.viewCamera ? rig.viewCamera->GetComponent<NightVision>() : nullptr;
      s->nightvision1 = rig.gunCamera ? rig.gunCamera->GetComponent<NightVision>() : nullptr;
    });
  }

  void BuildSetups() {
    const std::string_view scene = place.scene;
    // The sky the scene already shows, so it must be set before Build runs. It serves as the
    // set-up's night sky in Level1 and Level2 and as its day sky in Level3 and Level4; where a
    // set-up needs the opposite sky too, that one is made new.
    const MaterialPtr sky = RenderSettings::current().skybox;
    GameObject& owner = GameObject::Create("LevelSetup");
    if (scene == "Level1") {
      auto& s = owner.AddComponent<LevelController>();
      s.skyboxnight = sky;
      s.skyboxday = NewSkyMaterial(LevelMood::Day);
      Fill(s.wolfnight, groups, "wolfnight");
      Fill(s.boar, groups, "boar");
      s.mainlight = GameObject::FindIncludingInactive("mainlight");
      s.rocks = GameObject::FindIncludingInactive("rocks");
      GogglesInto(s);
    } else if (scene == "Level2") {
      auto& s = owner.AddComponent<Level_2_Controller>();
      s.skyboxnight = sky;
      s.mainlight = GameObject::FindIncludingInactive("mainlight");
      Fill(s.Rabbit, groups, "Rabbit");
      Fill(s.Eagle, groups, "Eagle");
      GogglesInto(s);
    } else if (scene == "Level3") {
      auto& s = owner.AddComponent<DuckLevelController>();
      s.skyboxday = sky;
      s.skyboxnight = NewSkyMaterial(LevelMood::Night);
      Fill(s.Duck, groups, "Duck");
      Fill(s.Stag, groups, "Stag");
      s.mainlight = GameObject::FindIncludingInactive("mainlight");
      s.DuckTree = GameObject::FindIncludingInactive("DuckTree");
      s.StagTree = GameObject::FindIncludingInactive("StagTree");
      GogglesInto(s);
    } else if (scene == "Level4") {
      auto& s = owner.AddComponent<WolfInstantiate>();
      s.skyboxday = sky;
      s.skyboxnight = NewSkyMaterial(LevelMood::Night);
      Fill(s.wolf, groups, "wolf");
      Fill(s.boar, groups, "boar");
      Fill(s.eagle, groups, "eagle");
      s.wolfcampoint = Stand("wolfcampoint");
      s.BoarCamPoint1 = Stand("BoarCamPoint1");
      s.BoarCamPoint2 = Stand("BoarCamPoint2");
      s.eagle1campoint = Stand("eagle1campoint");
      s.eagle1campoint2 = Stand("eagle1campoint2");
      PlayerInto(s, &WolfInstantiate::player);
    } else if (scene == "Level5") {
      auto& s = owner.AddComponent<StagInstantiate>();
      Fill(s.Stag, groups, "Stag");
      Fill(s.Rabbit, groups, "Rabbit", 0);
      s.campoint1 = Stand("campoint1");
      s.campoint2 = Stand("campoint2");
      s.Rabbitcampoint = Stand("Rabbitcampoint");
      s.Rabbitcampoint2 = Stand("Rabbitcampoint2");
      PlayerInto(s, &StagInstantiate::player);
    } else if (scene == "Level6") {
      auto& s = owner.AddComponent<Level_Controller_Snow>();
      Fill(s.Stag, groups, "Stag");
      Fill(s.Wolf, groups, "Wolf");
      s.stagcampoint = Stand("stagcampoint");
      s.WolfCamPoint = Stand("WolfCamPoint");
      PlayerInto(s, &Level_Controller_Snow::playerTransform);
      GogglesInto(s);
    }
    BuildCareerSetup(owner, sky);
  }

  // The career's set-up runs after the scene's own, so its row has the last word in a mission.
  void BuildCareerSetup(GameObject& owner, const MaterialPtr& sky) {
    // A scene without a career table ends here and keeps only its own set-up. One whose name
    // matched no branch above can still get a career set-up.
    const level::CareerScene* table = level::FindCareerScene(place.scene);
    if (!table) return;
    auto& c = owner.AddComponent<CareerController>();
    c.scene = place.scene;
    // Every family its rows name, at the size the scene's herd table gives it.
    std::map<std::string, std::pair<int, int>> spans;
    // The numbers come from the runs that the rows switch on or off. All runs of a family are
    // merged into one span from the lowest to the highest number, so runs 1 to 2 and 4 to 5 give 1
    // to 5; number 3 is then looked up as well and is null if no such group exists.
    for (const level::SetupRow& row : table->rows)
      for (const auto* runs : {&row.on, &row.off})
        for (const level::ObjectRun& run : *runs) {
          auto [it, fresh] = spans.try_emplace(std::string(run.family), run.from, run.to);
          it->second = {std::min(it->second.first, run.from), std::max(it->second.second, run.to)};
          (void)fresh;
        }
    for (const auto& [family, span] : spans) c.families.push_back(FamilyOf(groups, family, span.first, span.second));
    // Several rows may share a stand; it is looked up and listed once, under its name, so a
    // missing stand also warns only once here.
    for (const auto& row : table->rows)
      if (!row.stand.empty() && std::none_of(c.stands.begin(), c.stands.end(),
                                             [&](const auto& s) { return s.first == row.stand; }))
        c.stands.emplace_back(std::string(row.stand), Stand(row.stand));
    // The present sky belongs to the scene's own mood, so only the opposite one has to be made.
    const bool night = place.mood == LevelMood::Night;
    c.skyboxday = night ? NewSkyMaterial(LevelMood::Day) : sky;
    c.skyboxnight = night ? sky : NewSkyMaterial(LevelMood::Night);
    c.mainlight = GameObject::FindIncludingInactive("mainlight");
    if (!table->dayScenery.empty()) c.dayScenery = GameObject::FindIncludingInactive(table->dayScenery);
    if (!table->nightScenery.empty()) c.nightScenery = GameObject::FindIncludingInactive(table->nightScenery);
    PlayerInto(c, &CareerController::player);
    if (!table->goggles.empty()) GogglesInto(c);
  }
};

// The groups must exist before the set-ups, which look them up by name. The set-ups' hooks hold
// Refs and nothing of the builder, so they can stay in the result after the builder is gone.
HuntPopulation HuntPopulation::Build(const LevelPlace& place, const Terrain& ground) {
  HuntPopulation out;
  PopulationBuilder b{place, ground, out, {}};
  b.BuildGroups();
  b.BuildSetups();
  BuildHuntEffects(place, ground);
  return out;
}

// Without a player nothing happens, and no hook runs. Call it once per rig: each call creates the
// feet, the surface and the goggles anew.
void HuntPopulation::Connect(const PlayerRig& rig) const {
  if (!rig.player) return;
  // The ground under the hunter: where the predators that cannot reach up a stand go for him.
  GameObject& feet = GameObject::Create("PlayerFeet", &rig.player->transform());
  // Down by the pivot's height above the platform and the platform's height above the ground,
  // which fits a player on a stand. As a child of the player the point moves along with him.
  feet.transform().setLocalPosition({0, -(kPlayerPivotHeight + kStandPlatformHeight), 0});
  // What the trigger zones of the scene effects know the hunter by: a small surface at his feet,
  // which the bullets' rays pass by.
  GameObject& surface = GameObject::Create("PlayerSurface", &rig.player->transform());
  surface.setLayer(2);
  // The centre sits one radius above his soles, so the sphere of 0.3 just touches the level he
  // stands on.
  surface.transform().setLocalPosition({0, -kPlayerPivotHeight + 0.3f, 0});
  auto& sphere = surface.AddComponent<SphereCollider>();
  sphere.setRadius(0.3f);
  sphere.material = PhysicMaterial::Make("Player");
  if (goggles_) {
    for (Camera* camera : {rig.viewCamera, rig.gunCamera}) {
      if (!camera) continue;
      auto& nv = camera->gameObject().AddComponent<NightVision>();
      // The tube gathers every channel alike.
      nv.luminence = {1, 1, 1, 1};
      // Off until something enables it; the hooks below hand the component to the set-ups.
      nv.setEnabled(false);
    }
  }
  // Last, because the hooks need the feet and look for the NightVision components added above.
  for (const PlayerHook& hook : hooks_) hook(rig, feet);
}

}  // namespace scenes
