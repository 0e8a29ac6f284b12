// Pooled templates: a destroyed copy waits switched off and the next spawn takes it back, fresh as
// a new copy (its Start again, its template's switches, a new identity, last in the frame's
// order), while to everything else it is gone; what was hung under it goes for good; a damaged
// copy is not kept; pools are made with a scene and empty with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"

namespace engine {
namespace {

std::vector<std::string> g_journal;

// A component that notes its hooks and counts its uses.
class Flight : public Component {
 public:
  int uses = 0;
  bool respawned = false;
  void Awake() override { g_journal.push_back(gameObject().name() + " Awake"); }
  void Start() override {
    ++uses;
    g_journal.push_back(gameObject().name() + " Start");
  }
  void Update() override { g_journal.push_back(gameObject().name() + " Update"); }
  void OnDisable() override { g_journal.push_back(gameObject().name() + " OnDisable"); }
  void OnDestroy() override { g_journal.push_back(gameObject().name() + " OnDestroy"); }
  void OnRespawn() override { respawned = true; }
};
class Marker : public Component {};

const Prefab& Shot() {
  static const Prefab prefab = Prefab::Pooled("Shot", [](GameObject& o) {
    o.AddComponent<Flight>();
    o.AddComponent<Marker>().setEnabled(false);
    GameObject& tail = GameObject::Create("Tail", &o.transform());
    tail.AddComponent<Marker>();
  });
  return prefab;
}

class ObjectPool : public ::testing::Test {
 protected:
  void SetUp() override { g_journal.clear(); }
  bool Listed(const GameObject* obj) {
    for (const auto& o : h.engine().objects())
      if (o.get() == obj) return true;
    return false;
  }
  testsupport::HeadlessEngine h;
};

TEST_F(ObjectPool, AGivenBackCopyIsGoneAndTheNextSpawnTakesItBackFresh) {
  h.Scene([] {});
  GameObject& first = Instantiate(Shot(), {1, 2, 3}, Quaternion::identity());
  const std::uint64_t firstId = first.id();
  Ref<GameObject> ref(&first);
  h.Frame();
  first.GetComponent<Marker>()->setEnabled(true);
  first.transform().Find("Tail")->gameObject().SetActive(false);
  // A delayed removal from the first use must not reach the second.
  Destroy(&first, 10);
  Destroy(&first);
  h.Frame();

  EXPECT_FALSE(ref) << "a given-back copy reads as gone";
  EXPECT_FALSE(Listed(&first));
  EXPECT_EQ(GameObject::FindIncludingInactive("Shot(Clone)"), nullptr);
  EXPECT_EQ(h.engine().pooledWaiting(), 1u);
  EXPECT_EQ(first.GetComponent<Flight>()->uses, 1);

  // A plain object made after the copy: the copy taken again runs after it, as a new one would.
  GameObject& before = GameObject::Create("Before");
  before.AddComponent<Flight>();
  g_journal.clear();
  GameObject& again = Instantiate(Shot(), {4, 5, 6}, Quaternion::identity());
  EXPECT_EQ(&again, &first) << "taken back, not built";
  EXPECT_EQ(h.engine().pooledWaiting(), 0u);
  EXPECT_NE(again.id(), firstId);
  EXPECT_TRUE(Listed(&again));
  EXPECT_EQ(again.transform().position(), (Vector3{4, 5, 6}));
  EXPECT_TRUE(again.GetComponent<Flight>()->respawned);
  EXPECT_FALSE(again.GetComponent<Marker>()->enabled()) << "switched as its template made it";
  EXPECT_TRUE(again.transform().Find("Tail")->gameObject().activeInHierarchy());
  h.Frame();
  EXPECT_EQ(again.GetComponent<Flight>()->uses, 2);
  const std::vector<std::string> expected{"Before Start", "Shot(Clone) Start", "Before Update", "Shot(Clone) Update"};
  EXPECT_EQ(g_journal, expected) << "no second Awake; Start again; last in the frame's order";
  h.engine().RunFrames(11 * 60);
  EXPECT_TRUE(Listed(&again)) << "the first use's delayed removal missed it";
}

TEST_F(ObjectPool, WhatWasHungUnderACopyGoesAndADamagedCopyIsNotKept) {
  h.Scene([] {});
  GameObject& copy = Instantiate(Shot(), {}, Quaternion::identity());
  GameObject& hung = GameObject::Create("Hung", &copy.transform());
  Ref<GameObject> hungRef(&hung);
  Destroy(&copy);
  h.Frame();
  EXPECT_FALSE(hungRef) << "not the template's: destroyed, not kept";
  EXPECT_EQ(h.engine().pooledWaiting(), 1u);
  GameObject& again = Instantiate(Shot(), {}, Quaternion::identity());
  EXPECT_EQ(again.transform().children().size(), 1u) << "only the template's tail";

  // A part destroyed on its own leaves a copy that is no longer the template's.
  Destroy(&again.transform().Find("Tail")->gameObject());
  h.Frame();
  Destroy(&again);
  h.Frame();
  EXPECT_EQ(h.engine().pooledWaiting(), 0u);
  GameObject& built = Instantiate(Shot(), {}, Quaternion::identity());
  EXPECT_NE(built.transform().Find("Tail"), nullptr);
  // A component removed alone: the same.
  Destroy(built.GetComponent<Marker>());
  Destroy(&built);
  h.Frame();
  EXPECT_EQ(h.engine().pooledWaiting(), 0u);
}

TEST_F(ObjectPool, ASceneMakesItsPoolWholeAndTakesItAwayWhenItGoes) {
  h.Scenes({{"One", [] { FrameLoop::current().Prewarm(Shot(), 3); }}, {"Two", [] {}}});
  h.engine().LoadSceneNow("One");
  EXPECT_EQ(h.engine().pooledWaiting(), 3u);
  int awake = 0;
  for (const std::string& line : g_journal) awake += line == "Shot(Clone) Awake";
  EXPECT_EQ(awake, 3) << "made whole with the scene";
  g_journal.clear();
  GameObject& taken = Instantiate(Shot(), {}, Quaternion::identity());
  EXPECT_EQ(h.engine().pooledWaiting(), 2u);
  EXPECT_TRUE(g_journal.empty()) << "no Awake when taken";
  Ref<GameObject> ref(&taken);
  h.engine().LoadSceneNow("Two");
  EXPECT_EQ(h.engine().pooledWaiting(), 0u);
  EXPECT_FALSE(ref);
  int destroyed = 0;
  for (const std::string& line : g_journal) destroyed += line == "Shot(Clone) OnDestroy";
  EXPECT_EQ(destroyed, 3) << "the waiting copies and the one in use go with their scene";
  EXPECT_TRUE(h.engine().objects().empty());
}

}  // namespace
}  // namespace engine
