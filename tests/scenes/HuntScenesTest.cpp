// The eight hunt scenes as their levels need them: each builds on one terrain; every object the
// set-ups, the career's set-up and the herds name exists exactly once; every stand a key can send
// the player to exists and he ends there; and every row brings on quarry enough for its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "animals/AnimalMotion.h"
#include "animals/CourseBird.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "platform/audio/AudioSource.h"
#include "level/AS_Bullet.h"
#include "level/AS_BulletHiter.h"
#include "level/CareerController.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "level/CareerProgress.h"
#include "level/DuckLevelController.h"
#include "level/LevelController.h"
#include "level/NightVision.h"
#include "platform/render/Light.h"
#include "level/Level_2_Controller.h"
#include "level/Level_Controller_Snow.h"
#include "level/StagInstantiate.h"
#include "level/WolfInstantiate.h"
#include "menus/CareerLadder.h"
#include "menus/LevelLadders.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefsStore.h"
#include "scenes/BuildList.h"
#include "scenes/BulletTemplate.h"
#include "scenes/GameStatics.h"
#include "scenes/HuntHerds.h"
#include "scenes/LevelPlaces.h"
#include "scenes/ShellCase.h"
#include "support/BuildAssets.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// A level of a scene: the key that selects it, the row it picks, its kill target, and the career
// mission it is (0 for a per-animal level).
struct SceneLevel {
  std::string_view key;
  const level::SetupRow* row;
  int target;
  int mission;
};

std::span<const level::SetupChain> LadderChains(std::string_view scene) {
  if (scene == "Level1") return LevelController::Chains();
  if (scene == "Level2") return Level_2_Controller::Chains();
  if (scene == "Level3") return DuckLevelController::Chains();
  if (scene == "Level4") return WolfInstantiate::Chains();
  if (scene == "Level5") return StagInstantiate::Chains();
  if (scene == "Level6") return Level_Controller_Snow::Chains();
  return {};
}

int LadderTarget(std::string_view key, std::string_view scene) {
  for (int q = 0; q < menus::kQuarryCount; ++q) {
    const menus::Ladder& ladder = menus::LadderOf(menus::Quarry(q));
    for (std::size_t i = 0; i < ladder.keys.size(); ++i)
      if (ladder.keys[i] == key && ladder.levels[i].scene == scene) return ladder.levels[i].target;
  }
  return -1;
}

std::vector<SceneLevel> LevelsOf(std::string_view scene) {
  std::vector<SceneLevel> out;
  for (const level::SetupChain& chain : LadderChains(scene))
    for (const level::SetupRow& row : chain) out.push_back({row.key, &row, LadderTarget(row.key, scene), 0});
  if (const level::CareerScene* career = level::FindCareerScene(scene))
    for (const level::CareerMission& m : level::CareerMissions())
      if (m.scene == scene)
        for (const level::SetupRow& row : career->rows)
          if (row.key == m.key)
            out.push_back({row.key, &row, menus::CareerLevels()[std::size_t(m.number - 1)].target, m.number});
  return out;
}

std::vector<std::string> GroupsOf(const level::SetupRow& row) {
  std::vector<std::string> names;
  for (const level::ObjectRun& run : row.on)
    for (int n = run.from; n <= run.to; ++n) names.push_back(std::string(run.family) + std::to_string(n));
  return names;
}

class HuntScenes : public ::testing::Test {
 protected:
  // On the ground or up in the air as its kind lives, 25 to 180 m from the hunter's eye, and the
  // first thing a shot from there at its body strikes.
  void SeenFromTheStand(GameObject& animal, Vector3 eye) {
    SCOPED_TRACE(animal.name());
    const Vector3 at = animal.transform().position();
    const float ground = Terrain::activeTerrain()->SampleHeight(at);
    const bool bird = animal.GetComponent<animals::CourseBird>() != nullptr;
    if (bird)
      EXPECT_GT(at.y - ground, 5);
    else
      EXPECT_NEAR(at.y, ground, 0.3f);
    const Vector3 body = animal.GetComponent<Collider>()->bounds().center;
    const float distance = Vector3::Distance(eye, body);
    EXPECT_GT(distance, 25);
    EXPECT_LT(distance, 180);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, (body - eye).normalized(), hit, distance + 2));
    // Another animal may stand in the line for a moment; the land and the scenery may not.
    EXPECT_EQ(hit.collider->gameObject().layer(), animals::kAnimalLayer)
        << hit.collider->gameObject().name() << " in the way at " << hit.distance << " of " << distance;
  }
  void SetUp() override { scenes::RegisterGameStatics(); }
  void TearDown() override { level::CareerPlay::ResetStatics(); }

  void Load(std::string_view scene, std::string_view key = {}, int mission = 0) {
    h.emplace();
    scenes::InstallGame(h->engine());
    if (!key.empty()) PrefsStore::SetInt(key, 1);
    level::CareerPlay::mission = mission;
    h->engine().LoadSceneNow(scene);
    h->Frame();
  }
  std::map<std::string, int> Names() {
    std::map<std::string, int> count;
    for (const auto& obj : h->engine().objects())
      if (!obj->destroyed()) ++count[obj->name()];
    return count;
  }
  GameObject* Named(std::string_view name) {
    for (const auto& obj : h->engine().objects())
      if (obj->name() == name && !obj->destroyed()) return obj.get();
    return nullptr;
  }

  // The scenes' pictures from the build's files: these tests look at the hunt, not at its art.
  testsupport::BuildAssets assets;
  std::optional<testsupport::HeadlessEngine> h;
};

TEST_F(HuntScenes, EachBuildsWithEveryNamedObjectOnce) {
  for (const scenes::LevelPlace& place : scenes::LevelPlaces()) {
    SCOPED_TRACE(place.scene);
    Load(place.scene);
    int terrains = 0;
    for (const auto& obj : h->engine().objects()) terrains += obj->GetComponent<Terrain>() != nullptr;
    EXPECT_EQ(terrains, 1);
    const std::map<std::string, int> names = Names();
    std::set<std::string> named;
    for (const SceneLevel& l : LevelsOf(place.scene)) {
      for (const std::string& g : GroupsOf(*l.row)) named.insert(g);
      for (const level::ObjectRun& run : l.row->off)
        for (int n = run.from; n <= run.to; ++n)
          named.insert(std::string(run.family) + (run.to ? std::to_string(n) : ""));
      if (!l.row->stand.empty()) named.insert(std::string(l.row->stand));
    }
    if (const scenes::HuntHerds* herds = scenes::FindHuntHerds(place.scene)) {
      for (const scenes::HerdAnimal& a : herds->animals) {
        named.insert(std::string(a.group));
        for (int k = 1; k <= 4; ++k) named.insert(std::string(a.group) + " point" + std::to_string(k));
      }
      for (std::size_t i = 0; i < herds->wanderPoints.size(); ++i) named.insert(std::string(scenes::kWanderTags[i]));
      for (std::size_t i = 0; i < herds->attackPoints.size(); ++i) named.insert(std::string(scenes::kAttackTags[i]));
    }
    for (const std::string& n : named) {
      auto it = names.find(n);
      EXPECT_EQ(it == names.end() ? 0 : it->second, 1) << n;
    }
    using Tags = std::span<const std::string_view>;
    for (const Tags tags : {Tags(scenes::kWanderTags), Tags(scenes::kAttackTags)})
      for (std::string_view tag : tags) {
        GameObject* p = Named(tag);
        EXPECT_TRUE(!p || p->tag() == tag) << tag;
      }
  }
}

TEST_F(HuntScenes, EveryLevelPutsThePlayerOnItsStandWithQuarryEnough) {
  for (const scenes::LevelPlace& place : scenes::LevelPlaces()) {
    const scenes::HuntHerds* herds = scenes::FindHuntHerds(place.scene);
    ASSERT_NE(herds, nullptr) << place.scene;
    const auto levels = LevelsOf(place.scene);
    EXPECT_FALSE(levels.empty()) << place.scene;
    for (const SceneLevel& l : levels) {
      SCOPED_TRACE(std::string(place.scene) + " " + std::string(l.key));
      ASSERT_GT(l.target, 0) << "a level of this scene on the ladders";
      Load(place.scene, l.key, l.mission);
      GameObject* player = GameObject::FindWithTag("Player");
      ASSERT_NE(player, nullptr);
      if (!l.row->stand.empty()) {
        GameObject* stand = Named(l.row->stand);
        ASSERT_NE(stand, nullptr);
        EXPECT_LT(Vector3::Distance(player->transform().position(), stand->transform().position()), 0.01f);
      }
      h->Frame();
      const Vector3 eye = Camera::main()->transform().position();
      int animals = 0;
      for (const std::string& g : GroupsOf(*l.row)) {
        GameObject* group = Named(g);
        ASSERT_NE(group, nullptr) << g;
        EXPECT_TRUE(group->activeInHierarchy()) << g;
        for (Transform* child : group->transform().children()) {
          GameObject& animal = child->gameObject();
          if (!animal.GetComponent<Hit_Body>()) continue;
          ++animals;
          SeenFromTheStand(animal, eye);
        }
      }
      EXPECT_GE(animals, l.target);
    }
  }
}

// A level's row decides who is out there: the groups it switches on are live and every other group
// of the scene (the career's bears and lions in a ladder level included) is not.
TEST_F(HuntScenes, EveryLevelLeavesOnlyItsOwnQuarryLive) {
  for (const scenes::LevelPlace& place : scenes::LevelPlaces()) {
    const scenes::HuntHerds* herds = scenes::FindHuntHerds(place.scene);
    ASSERT_NE(herds, nullptr) << place.scene;
    for (const SceneLevel& l : LevelsOf(place.scene)) {
      SCOPED_TRACE(std::string(place.scene) + " " + std::string(l.key));
      Load(place.scene, l.key, l.mission);
      const std::vector<std::string> on = GroupsOf(*l.row);
      for (const scenes::HerdAnimal& a : herds->animals) {
        GameObject* group = Named(a.group);
        ASSERT_NE(group, nullptr) << a.group;
        EXPECT_EQ(group->activeInHierarchy(), std::ranges::count(on, a.group) > 0) << a.group;
      }
    }
  }
}

}  // namespace

namespace {

using namespace engine;

class HuntSceneEffects : public ::testing::Test {
 protected:
  void SetUp() override { scenes::RegisterGameStatics(); }
  float SunAfter(std::string_view scene, std::string_view key, float seconds) {
    h.emplace();
    scenes::InstallGame(h->engine());
    if (!key.empty()) PrefsStore::SetInt(key, 1);
    h->engine().LoadSceneNow(scene);
    h->Frames(int(seconds * 60));
    for (const auto& obj : h->engine().objects())
      if (obj->name() == "mainlight") return obj->GetComponent<Light>()->intensity;
    return -1;
  }
  // The scenes' pictures from the build's files: these tests look at the hunt, not at its art.
  testsupport::BuildAssets assets;
  std::optional<testsupport::HeadlessEngine> h;
};

// The dark zones know the hunter by his surface: the wolves' wood darkens only on the wolves' stand.
TEST_F(HuntSceneEffects, DarkZonesCloseInOnlyOverTheirStand) {
  const float day = SunAfter("Level4", "Boarlevel1", 0.1f);
  EXPECT_NEAR(SunAfter("Level4", "Boarlevel1", 8), day, 1e-4f) << "on the boars' stand";
  EXPECT_LT(SunAfter("Level4", "Wolflevel1", 8), day * 0.8f) << "in the wolves' wood";
  const float snow = SunAfter("Level9", {}, 0.1f);
  EXPECT_LT(SunAfter("Level9", {}, 8), snow * 0.8f) << "the squall over the high stand";
}

TEST_F(HuntSceneEffects, TheNightScenesGiveTheirSetUpsBothCamerasGoggles) {
  for (std::string_view scene : {"Level1", "Level2", "Level3", "Level6"}) {
    SCOPED_TRACE(scene);
    SunAfter(scene, {}, 0.05f);
    std::vector<NightVision*> goggles = h->engine().FindObjectsOfType<NightVision>();
    ASSERT_EQ(goggles.size(), 2u);
    std::set<std::string> cameras;
    for (NightVision* nv : goggles) {
      cameras.insert(nv->gameObject().name());
      EXPECT_FALSE(nv->enabled()) << "off until the player puts them on";
    }
    EXPECT_EQ(cameras, (std::set<std::string>{"Main Camera", "GunCamera"}));
  }
}

// The campfire of the night forest burns down and leaves its smoke, which goes in its turn.
TEST_F(HuntSceneEffects, TheCampfireBurnsDownToSmokeThatClears) {
  SunAfter("Level1", {}, 1);
  auto named = [&](std::string_view n) {
    int count = 0;
    for (const auto& obj : h->engine().objects()) count += obj->name() == n && !obj->destroyed();
    return count;
  };
  ASSERT_EQ(named("Campfire"), 1);
  // The fire alone burns on: the rest of the night forest only slows its three minutes down.
  for (const auto& obj : h->engine().objects())
    if (obj->name() != "Campfire" && obj->transform().parent() == nullptr) Destroy(obj.get());
  h->Frames(1);
  ASSERT_EQ(named("Campfire"), 1);
  const float glow = GameObject::Find("Campfire")->GetComponent<Light>()->intensity;
  h->Frames(60 * 60);
  EXPECT_LT(GameObject::Find("Campfire")->GetComponent<Light>()->intensity, glow);
  h->Frames(95 * 60);
  EXPECT_EQ(named("Campfire"), 0);
  EXPECT_EQ(named("CampfireSmoke(Clone)"), 1);
  h->Frames(30 * 60);
  EXPECT_EQ(named("CampfireSmoke(Clone)"), 0);
}

}  // namespace

namespace {

using namespace engine;

// Every level can be won: a shot into each animal the row brings on, one after the other, until
// the counters reach the level's target, and the mission completes.
TEST(HuntScenesWinnable, EveryLevelCompletesWithItsQuarryShot) {
  const testsupport::BuildAssets assets;
  scenes::RegisterGameStatics();
  for (const scenes::LevelPlace& place : scenes::LevelPlaces()) {
    for (const SceneLevel& l : LevelsOf(place.scene)) {
      SCOPED_TRACE(std::string(place.scene) + " " + std::string(l.key));
      std::optional<testsupport::HeadlessEngine> h;
      h.emplace();
      scenes::InstallGame(h->engine());
      PrefsStore::SetInt(l.key, 1);
      level::CareerPlay::mission = l.mission;
      DragonCounter::totalanimals = l.target;
      GUI_Controller::time_Limit = 100;
      h->engine().LoadSceneNow(place.scene);
      // Quarry that the set-up switches on in the first frame wakes in the second.
      h->Frames(2);
      GUI_Controller::gameover = false;
      GameObject& shot = GameObject::Create("TestBullet");
      auto& bullet = shot.AddComponent<AS_Bullet>();
      bullet.setEnabled(false);
      auto reached = [&] {
        return DragonCounter::killedanimals == l.target ||
               DragonCounter::headshoots + DragonCounter::bodyshoots >= l.target;
      };
      for (const std::string& g : GroupsOf(*l.row)) {
        if (reached()) break;
        GameObject* group = nullptr;
        for (const auto& obj : h->engine().objects())
          if (obj->name() == g) group = obj.get();
        ASSERT_NE(group, nullptr);
        for (Transform* child : group->transform().children())
          if (auto* body = child->gameObject().GetComponent<Hit_Body>()) {
            RaycastHit hit;
            hit.collider = child->gameObject().GetComponent<Collider>();
            hit.point = child->position();
            body->OnHit(hit, bullet);
          }
        h->Frames(2);
      }
      EXPECT_TRUE(reached()) << DragonCounter::killedanimals << " kills, " << DragonCounter::headshoots << " + "
                             << DragonCounter::bodyshoots << " stags";
      h->Frames(160);
      EXPECT_TRUE(GUI_Controller::missionsuccess);
      h.reset();
    }
  }
  level::CareerPlay::ResetStatics();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}

}  // namespace

namespace {

using namespace engine;

// What a shot strikes on each hunting ground: a bullet fired down into a lake throws water, one
// skimming just over the lake flies on, one into a stand's post throws splinters, and one into an
// animal draws blood.
class HuntSceneSurfaces : public ::testing::Test {
 protected:
  void SetUp() override { scenes::RegisterGameStatics(); }
  void TearDown() override { GUI_Controller::ResetStatics(); }
  // Fires from a point along a direction and gives the name of the impact effect it left, if any.
  std::string Shoot(Vector3 from, Vector3 direction) {
    std::set<std::uint64_t> before;
    for (const auto& obj : h->engine().objects()) before.insert(obj->id());
    Instantiate(scenes::BulletPrefab(), from, Quaternion::LookRotation(direction));
    h->Frames(3);
    for (const auto& obj : h->engine().objects())
      if (obj->name().starts_with("Impact") && !before.contains(obj->id())) return obj->name();
    return {};
  }
  // The scenes' pictures from the build's files: these tests look at the hunt, not at its art.
  testsupport::BuildAssets assets;
  std::optional<testsupport::HeadlessEngine> h;
};

TEST_F(HuntSceneSurfaces, LakesThrowWaterStandsSplintersAndAnimalsBleed) {
  int lakes = 0, animals = 0;
  for (const scenes::LevelPlace& place : scenes::LevelPlaces()) {
    SCOPED_TRACE(place.scene);
    h.emplace();
    scenes::InstallGame(h->engine());
    h->engine().LoadSceneNow(place.scene);
    h->Frame();
    GUI_Controller::gameover = false;
    if (GameObject* water = GameObject::Find("Water")) {
      ++lakes;
      const Vector3 centre = water->transform().position();
      EXPECT_EQ(Shoot(centre + Vector3{0, 6, 0}, {0.2f, -1, 0.1f}), "ImpactWater(Clone)");
      // No wall above the water: a shot a hand's breadth over it passes on to the far shore.
      const std::string skim = Shoot(centre + Vector3{0, 0.1f, 0}, {1, 0, 0.3f});
      EXPECT_NE(skim, "ImpactWater(Clone)");
      // An animal that wades in stands on the lake's bed, below the water the bullet struck.
      GameObject& wader = GameObject::Create("Wader");
      wader.transform().setPosition(centre);
      ASSERT_TRUE(animals::Ground(wader.transform()));
      EXPECT_LT(wader.transform().position().y, centre.y - 0.3f);
      EXPECT_NEAR(wader.transform().position().y, Terrain::activeTerrain()->SampleHeight(centre), 0.15f);
      // A spent case thrown over the water sinks through its surface and lies on the bed.
      GameObject& shell = Instantiate(scenes::ShellCasePrefab(), centre + Vector3{0.5f, 2, 0.5f}, Quaternion::identity());
      h->Frames(150);
      const Vector3 lying = shell.transform().position();
      EXPECT_LT(lying.y, centre.y - 0.3f);
      EXPECT_NEAR(lying.y, Terrain::activeTerrain()->SampleHeight(lying), 0.1f);
      // Under the water it raises no dust (nor clinks: the same rule stops both).
      EXPECT_EQ(GameObject::Find("ImpactShellPuff(Clone)"), nullptr);
    }
    int stands = 0;
    for (const auto& obj : h->engine().objects()) {
      if (!obj->name().ends_with("_stand") || !obj->activeInHierarchy()) continue;
      ++stands;
      const Transform& t = obj->transform();
      // At a front post from 3 m ahead of it, below the platform.
      const Vector3 post = t.TransformPoint({0.87f, 1.0f, 0.87f});
      const Vector3 from = post + t.forward() * 3.0f;
      EXPECT_EQ(Shoot(from, post - from), "ImpactWood(Clone)") << obj->name();
      break;
    }
    EXPECT_GT(stands, 0);
    // An animal bleeds: at its body from 8 m off its flank.
    for (const auto& obj : h->engine().objects()) {
      if (!obj->GetComponent<Hit_Body>() || !obj->activeInHierarchy() || obj->transform().parent() == nullptr) continue;
      const Vector3 body = obj->GetComponent<Collider>()->bounds().center;
      const Vector3 from = body + obj->transform().right() * 8.0f;
      EXPECT_EQ(Shoot(from, body - from), "ImpactFlesh(Clone)") << obj->name();
      ++animals;
      break;
    }
    h.reset();
  }
  EXPECT_GT(lakes, 2);
  EXPECT_GT(animals, 2);
}

}  // namespace

namespace {

using namespace engine;

// A dead animal lies where it fell and is done with: a bullet at its head, or at a fallen bird,
// counts no second kill and plays no second death. A dead beast stops no bullet at all, head
// included; the stags and the birds still do, as they always have.
TEST(HuntSceneCorpses, ABulletAtADeadAnimalCountsNothingMore) {
  const testsupport::BuildAssets assets;
  struct Case {
    std::string_view scene, key, group;
  };
  const Case cases[] = {
      {"Level1", "Wolflevel8", "wolfnight1"}, {"Level1", "Wolflevel8", "wolfnight5"},
      {"Level1", "Boarlevel7", "boar1"},      {"Level1", "Boarlevel7", "boar4"},
      {"Level1", "BearLevel1", "bear1"},      {"Level1", "Bear_NightLevel1", "bear2"},
      {"Level1", "Lion_NightLevel1", "lion1"}, {"Level2", "RabbitLevel8", "Rabbit1"},
      {"Level2", "RabbitLevel8", "Rabbit4"},  {"Level2", "RabbitLevel8", "Rabbit7"},
      {"Level2", "Eaglelevel8", "Eagle1"},    {"Level3", "Ducklevel8", "Duck1"},
      {"Level4", "Wolflevel1", "wolf1"},      {"Level6", "Bearlevel2", "Bear1"},
      {"Level3", "Staglevel8", "Stag1"},      {"Level6", "Staglevel6", "Stag1"},
  };
  scenes::RegisterGameStatics();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::string(c.key) + " " + std::string(c.group));
    int mission = -1;
    for (const SceneLevel& l : LevelsOf(c.scene))
      if (l.key == c.key) mission = l.mission;
    ASSERT_GE(mission, 0) << "a level of this scene";
    std::optional<testsupport::HeadlessEngine> h;
    h.emplace();
    scenes::InstallGame(h->engine());
    PrefsStore::SetInt(c.key, 1);
    PrefsStore::SetInt("FX", 1);
    level::CareerPlay::mission = mission;
    DragonCounter::totalanimals = 99;
    GUI_Controller::time_Limit = 100;
    h->engine().LoadSceneNow(c.scene);
    h->Frames(2);
    GUI_Controller::gameover = false;

    GameObject* group = GameObject::Find(c.group);
    ASSERT_NE(group, nullptr);
    GameObject* found = nullptr;
    for (Transform* child : group->transform().children())
      if (child->gameObject().GetComponent<Hit_Body>()) found = &child->gameObject();
    ASSERT_NE(found, nullptr);
    GameObject& animal = *found;
    const int killsBefore = DragonCounter::killedanimals + DragonCounter::headshoots + DragonCounter::bodyshoots;
    {
      GameObject& shot = GameObject::Create("TestBullet");
      auto& bullet = shot.AddComponent<AS_Bullet>();
      bullet.setEnabled(false);
      RaycastHit hit;
      hit.collider = animal.GetComponent<Collider>();
      hit.point = animal.transform().position();
      animal.GetComponent<Hit_Body>()->OnHit(hit, bullet);
    }
    h->Frames(240);
    ASSERT_EQ(animal.tag(), "deadbody") << "the first shot killed it";
    const int kills = DragonCounter::killedanimals + DragonCounter::headshoots + DragonCounter::bodyshoots;
    EXPECT_LE(kills, killsBefore + 1);
    const int deathSounds = animal.GetComponent<AudioSource>()->oneShotCount();

    // A real bullet into each part of the corpse that a shot kills through.
    const bool keepsColliders = c.group.starts_with("Stag") || animal.GetComponent<animals::CourseBird>();
    // A bird shot over the lake lies on its bed: a bullet from above strikes the water instead.
    const GameObject* water = GameObject::Find("Water");
    const bool underWater = water && animal.transform().position().y < water->transform().position().y;
    int parts = 0, struck = 0;
    for (auto* receiver : animal.GetComponentsInChildren<AS_BulletHiter>(true)) {
      auto* collider = receiver->GetComponent<Collider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(collider->enabled(), keepsColliders) << receiver->gameObject().name();
      ++parts;
      Hit_Body::name.clear();
      const Vector3 at = collider->bounds().center;
      const Vector3 from = at + Vector3{4, 2, 0};
      Instantiate(scenes::BulletPrefab(), from, Quaternion::LookRotation(at - from));
      h->Frames(60);
      auto* head = receiver->GetComponent<Hit_Head>();
      struck += head ? head->headshoot : Hit_Body::name == animal.name();
    }
    EXPECT_GT(parts, 0);
    EXPECT_EQ(struck > 0, keepsColliders && !underWater) << "the bullet struck the corpse";
    EXPECT_EQ(DragonCounter::killedanimals + DragonCounter::headshoots + DragonCounter::bodyshoots, kills);
    EXPECT_EQ(animal.GetComponent<AudioSource>()->oneShotCount(), deathSounds);
    h.reset();
    level::CareerPlay::ResetStatics();
    scenes::ResetGameStatics();
  }
}

}  // namespace
