// Ray casts: order of all-hits results, layer masks, enabled flags, triggers, bodies and origins.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject().name());
  return out;
}

// A row of unit boxes along +z, created out of order so that Bullet's own order is not ours.
class RayRow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<int, int> boxes[] = {{70, 8}, {20, 4}, {50, 27}, {10, 2}, {80, 0}, {40, 26}, {30, 0}, {60, 29}};
    for (auto [z, layer] : boxes) {
      std::string name = "z";
      name += std::to_string(z);
      scene.Box(name, {0, 0, float(z)}, Vector3::one(), layer);
    }
  }
  PhysicsScene scene;
};

TEST_F(RayRow, AllHitsComeNearestFirstAndMasksSkipTheirLayers) {
  struct Case {
    const char* what;
    int mask;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the bullet's mask skips ignore-raycast, water and the scene's 26, 27, 29",
       LayerMask::AllExcept({2, 4, 26, 27, 29}),
       {"z30", "z70", "z80"}},
      {"the default mask skips only ignore-raycast",
       Physics::kDefaultRaycastLayers,
       {"z20", "z30", "z40", "z50", "z60", "z70", "z80"}},
      {"all layers", Physics::kAllLayers, {"z10", "z20", "z30", "z40", "z50", "z60", "z70", "z80"}},
      {"water only", LayerMask::Bit(LayerMask::kWaterLayer), {"z20"}},
      {"layers by name", LayerMask::GetMask({"Water", "Ignore Raycast"}), {"z10", "z20"}},
      {"no layer", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 1000, c.mask);
    EXPECT_EQ(Names(hits), c.expected);
    for (std::size_t i = 0; i < hits.size(); ++i) {
      float z = std::stof(c.expected[i].substr(1));
      EXPECT_NEAR(hits[i].distance, z - 0.5f, 1e-3f);
      EXPECT_NEAR(hits[i].point.z, z - 0.5f, 1e-3f);
      EXPECT_NEAR(Vector3::Dot(hits[i].normal, Vector3::back()), 1.0f, 1e-4f);
      EXPECT_FALSE(hits[i].isTerrain);
      EXPECT_EQ(hits[i].rigidbody, nullptr);
      EXPECT_EQ(hits[i].transform, &hits[i].collider->transform());
    }
    RaycastHit nearest;
    ASSERT_EQ(Physics::Raycast({0, 0, 0}, Vector3::forward(), nearest, 1000, c.mask), !c.expected.empty());
    if (!c.expected.empty()) {
      EXPECT_EQ(nearest.collider, hits.front().collider);
    }
  }
}

TEST_F(RayRow, DistanceLimitsAndInfiniteRays) {
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 45, Physics::kAllLayers)),
            (std::vector<std::string>{"z10", "z20", "z30", "z40"}));
  // Unbounded: reaches the last box, from far outside everything, along an unnormalised direction.
  auto far = Physics::RaycastAll({0, 0, -5000}, {0, 0, 3}, Physics::kInfinity, Physics::kAllLayers);
  ASSERT_EQ(far.size(), 8u);
  EXPECT_NEAR(far.back().distance, 5079.5f, 0.05f);
  // Backwards from beyond the row: nearest first is now the far end.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 100}, Vector3::back(), 35, Physics::kAllLayers)),
            (std::vector<std::string>{"z80", "z70"}));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::forward()));  // passes above the row
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero()));     // no direction, no hit
}

TEST_F(RayRow, ARayStartingInsideAColliderDoesNotStrikeIt) {
  auto hits = Physics::RaycastAll({0, 0, 30}, Vector3::forward(), 1000, Physics::kAllLayers);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"z40", "z50", "z60", "z70", "z80"}));
}

TEST(PhysicsRaycast, DisabledOrInactiveCollidersAreStruckByNothing) {
  struct Case {
    const char* what;
    void (*off)(BoxCollider&, GameObject& parent);
    void (*on)(BoxCollider&, GameObject& parent);
  };
  const Case cases[] = {
      {"collider disabled", [](BoxCollider& c, GameObject&) { c.setEnabled(false); },
       [](BoxCollider& c, GameObject&) { c.setEnabled(true); }},
      {"object inactive", [](BoxCollider& c, GameObject&) { c.gameObject().SetActive(false); },
       [](BoxCollider& c, GameObject&) { c.gameObject().SetActive(true); }},
      {"parent inactive", [](BoxCollider&, GameObject& p) { p.SetActive(false); },
       [](BoxCollider&, GameObject& p) { p.SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    GameObject& parent = scene.Object("Animal", {0, 0, 10});
    GameObject& body = scene.Object("Body", {0, 0, 10}, 0, &parent.transform());
    auto& box = body.AddComponent<BoxCollider>();
    scene.Box("Tree", {0, 0, 20});
    ASSERT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward())), (std::vector<std::string>{"Body", "Tree"}));
    c.off(box, parent);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Tree");
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward())), (std::vector<std::string>{"Tree"}));
    // The world follows the transform even while the collider was out of it.
    parent.transform().setPosition({0, 0, 12});
    c.on(box, parent);
    auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward());
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Body", "Tree"}));
    EXPECT_NEAR(hits[0].distance, 11.5f, 1e-3f);
  }
}

TEST(PhysicsRaycast, TriggersAreStruckOnlyWhenAsked) {
  PhysicsScene scene;
  auto& zone = scene.Box("FogZone", {0, 0, 10}, {4, 4, 4});
  zone.setIsTrigger(true);
  scene.Box("Rock", {0, 0, 20});
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward())), (std::vector<std::string>{"Rock"}));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"FogZone", "Rock"}));
  Physics::queriesHitTriggers = true;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, &zone);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Rock"}));
  Physics::queriesHitTriggers = false;
  zone.setIsTrigger(false);  // a zone turned solid stops rays at once
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, &zone);
}

TEST(PhysicsRaycast, ColliderMovesWithItsTransformAndParentsAndScale) {
  PhysicsScene scene;
  GameObject& root = scene.Object("Herd", {0, 0, 0});
  GameObject& deer = scene.Object("Deer", {0, 0, 10}, 0, &root.transform());
  auto& sphere = deer.AddComponent<SphereCollider>();
  sphere.setRadius(0.5f);
  sphere.setCenter({0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
  root.transform().setPosition({0, 0, 5});  // only the parent moves
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 15.5f, 1e-3f);
  root.transform().setLocalScale({2, 2, 2});  // centre and radius both grow
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 5 + 20 + 2 - 1, 1e-3f);
  root.transform().setRotation(Quaternion::Euler(0, 90, 0));  // the deer swings to +x
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100));
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::right(), hit));
  EXPECT_NEAR(hit.distance, 21.0f, 1e-3f);
  // A new shape counts from the next ray on, with nothing else moving.
  sphere.setRadius(1.0f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::right(), hit));
  EXPECT_NEAR(hit.distance, 20.0f, 1e-3f);
  sphere.setCenter({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::right(), hit));
  EXPECT_NEAR(hit.distance, 22.0f, 1e-3f);
}

// The world takes only what moved since its last look; when more moved than it keeps a list of,
// it looks at everything, and a collider moved among them is still struck where it now is.
TEST(PhysicsRaycast, MovedCollidersAreStruckWhereTheyAreHoweverManyMoved) {
  PhysicsScene scene;
  GameObject& root = scene.Object("Herd", {0, 0, 0});
  GameObject& deer = scene.Object("Deer", {0, 0, 10}, 0, &root.transform());
  deer.AddComponent<SphereCollider>().setRadius(0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  for (const std::size_t others : {std::size_t(3), Transform::kMaxChanged + 10}) {
    SCOPED_TRACE(others);
    std::vector<GameObject*> crowd;
    for (std::size_t i = 0; i < others; ++i) crowd.push_back(&scene.Object("Grass", {0, 0, -5}));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    for (GameObject* g : crowd) g->transform().setPosition({1, 0, -5});
    // Both the parent and the deer itself move.
    root.transform().setPosition(root.transform().position() + Vector3{0, 0, 2});
    deer.transform().setLocalPosition(deer.transform().localPosition() + Vector3{0, 0, 1});
    EXPECT_EQ(Transform::changedOverflowed(), others > Transform::kMaxChanged);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, others > Transform::kMaxChanged ? 15.5f : 12.5f, 1e-3f);
    EXPECT_TRUE(Transform::changedSince().empty()) << "taken by the ray";
  }
}

TEST(PhysicsRaycast, HitsOnABodyReportTheStruckPartAndTheBody) {
  PhysicsScene scene;
  GameObject& bird = scene.Object("Duck", {0, 10, 10});
  auto& body = bird.AddComponent<SphereCollider>();
  body.setRadius(0.5f);
  GameObject& head = scene.Object("Head", {0, 10, 11}, 8, &bird.transform());
  auto& headBox = head.AddComponent<BoxCollider>();
  headBox.setSize({0.4f, 0.4f, 0.4f});

  auto& rb = bird.AddComponent<Rigidbody>();
  rb.setIsKinematic(true);
  auto hits = Physics::RaycastAll({0, 10, 0}, Vector3::forward());
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Duck", "Head"}));
  for (const RaycastHit& h : hits) {
    EXPECT_EQ(h.rigidbody, &rb);
    EXPECT_EQ(h.transform, &bird.transform());
    EXPECT_EQ(h.collider->attachedRigidbody(), &rb);
  }
  EXPECT_EQ(hits[1].collider, &headBox);
  EXPECT_NEAR(hits[1].distance, 10.8f, 1e-3f);
  // Layers are judged per part even inside one body.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, Vector3::forward(), 100, LayerMask::AllExcept({8}))),
            (std::vector<std::string>{"Duck"}));
  // The head moves inside the body when its own transform moves.
  head.transform().setLocalPosition({0, 0, 3});
  hits = Physics::RaycastAll({0, 10, 0}, Vector3::forward());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[1].distance, 12.8f, 1e-3f);
  // Without the body the parts are static colliders again.
  Destroy(&rb);
  hits = Physics::RaycastAll({0, 10, 0}, Vector3::forward());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  EXPECT_EQ(hits[1].transform, &head.transform());
}


// The rays walk the broadphase's trees themselves. Over a field of scenery, a few moving bodies and
// hills, every ray strikes what Bullet's own walk strikes: the same nearest collider at the same
// distance, and the same colliders when every hit is wanted.
TEST(PhysicsRaycast, AFieldIsStruckAsBulletsOwnWalkStrikesIt) {
  PhysicsScene scene;
  TerrainSettings hills;
  hills.seed = 3;
  hills.resolution = 65;
  hills.hillHeight = 6;
  scene.Ground({-100, 0, -100}, 200, hills);
  std::mt19937 random(11);
  auto within = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int i = 0; i < 400; ++i) {
    const Vector3 at{within(-70, 70), within(0, 8), within(-70, 70)};
    if (i % 3 == 0) {
      scene.Sphere("Rock", at, within(0.3f, 2));
    } else {
      auto& box = scene.Box("Tree", at, {within(0.3f, 3), within(1, 12), within(0.3f, 3)});
      box.transform().setRotation(Quaternion::Euler(0, within(0, 90), 0));
    }
  }
  std::vector<GameObject*> herd;
  for (int i = 0; i < 40; ++i) {
    GameObject& animal = scene.Object("Animal", {within(-50, 50), 8, within(-50, 50)});
    animal.AddComponent<SphereCollider>().setRadius(1.5f);
    const Vector3 at = animal.transform().position();
    GameObject& head = scene.Object("Head", at + Vector3{0, 0.5f, 1}, 0, &animal.transform());
    head.AddComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.6f});
    animal.AddComponent<Rigidbody>().setIsKinematic(true);
    herd.push_back(&animal);
  }
  // Zones that rays strike only when asked, moving too: they keep a tree of their own.
  std::vector<GameObject*> zones;
  for (int i = 0; i < 30; ++i) {
    GameObject& zone = scene.Object("Zone", {within(-60, 60), within(2, 14), within(-60, 60)});
    auto& sphere = zone.AddComponent<SphereCollider>();
    sphere.setRadius(within(1, 4));
    sphere.setIsTrigger(true);
    zones.push_back(&zone);
  }
  btCollisionWorld& bullet = *scene.world().bulletWorld();
  // Bullet's walk, taking the hits as ours do: the nearest, or each collider struck.
  struct Own : btCollisionWorld::RayResultCallback {
    bool all = false;
    bool triggers = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const bool zone = object->getUserIndex() == physics::kKindCollider &&
                        static_cast<const physics::ColliderEntry*>(object->getUserPointer())->trigger;
      return triggers || !zone;
    }
    std::set<const Collider*> struck;
    const Collider* nearest = nullptr;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
      const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const Collider* c = physics::ColliderOf(r.m_collisionObject, part);
      if (all) {
        struck.insert(c);
        return m_closestHitFraction;
      }
      if (nearest && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      nearest = c;
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
  };
  int struckNearest = 0, struckMany = 0, struckAnimal = 0, struckZone = 0;
  for (int round = 0; round < 3; ++round) {
    // The herd moves between steps: its boxes are in the broadphase's moving tree, the rest settled.
    scene.Frames(3);
    for (GameObject* a : herd)
      a->transform().setPosition(a->transform().position() + Vector3{within(-3, 3), 0, within(-3, 3)});
    for (GameObject* z : zones)
      z->transform().setPosition(z->transform().position() + Vector3{within(-20, 20), 0, within(-20, 20)});
    for (int i = 0; i < 300; ++i) {
      const Vector3 from{within(-80, 80), within(15, 25), within(-80, 80)};
      const Vector3 dir = Vector3{within(-1, 1), within(-0.5f, -0.05f), within(-1, 1)}.normalized();
      const float length = within(5, 250);
      SCOPED_TRACE(testing::Message() << "round " << round << " ray " << i);
      for (const bool triggers : {false, true})
        for (const bool all : {false, true}) {
          Physics::SyncTransforms();
          Own own;
          own.all = all;
          own.triggers = triggers;
          own.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
          bullet.rayTest(physics::ToBt(from), physics::ToBt(from + dir * length), own);
          const auto asked = triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
          if (all) {
            std::set<const Collider*> ours;
            for (const RaycastHit& h : Physics::RaycastAll(from, dir, length, Physics::kDefaultRaycastLayers, asked))
              ours.insert(h.collider);
            EXPECT_EQ(ours, own.struck);
            struckMany += ours.size() > 1;
          } else {
            RaycastHit hit;
            const bool struck = Physics::Raycast(from, dir, hit, length, Physics::kDefaultRaycastLayers, asked);
            ASSERT_EQ(struck, own.nearest != nullptr);
            if (!struck) continue;
            EXPECT_EQ(hit.collider, own.nearest);
            EXPECT_NEAR(hit.distance, own.m_closestHitFraction * length, 1e-3f);
            struckNearest += !hit.isTerrain;
            struckAnimal += hit.rigidbody != nullptr;
            struckZone += hit.collider->isTrigger();
          }
        }
    }
  }
  // The field is dense enough to matter: many rays meet scenery before the ground, many meet more
  // than one thing, and some the moving herd.
  EXPECT_GT(struckNearest, 100);
  EXPECT_GT(struckMany, 100);
  EXPECT_GT(struckAnimal, 10);
  EXPECT_GT(struckZone, 10);
}


// A moved object's colliders and bodies are found from the world's list of them, which follows
// them through their whole life: switched off and on, their object put away and back, a body
// taken and dropped, a collider replaced; once the object goes, nothing of it stays listed.
TEST(PhysicsRaycast, AnObjectIsStruckWhereItMovedWhateverHappenedToItsParts) {
  PhysicsScene scene;
  GameObject& deer = scene.Object("Deer", {0, 0, 5});
  SphereCollider* shape = &deer.AddComponent<SphereCollider>();
  shape->setRadius(0.5f);
  scene.Frames(1);
  const std::size_t listedBefore = scene.world().state().partsOf.size();
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"as it was made", [] {}},
      {"switched off and on",
       [&] {
         shape->setEnabled(false);
         shape->setEnabled(true);
       }},
      {"switched off, moved, then on",
       [&] {
         shape->setEnabled(false);
         deer.transform().setPosition({0, 0, 3});
         scene.Frames(1);
         shape->setEnabled(true);
       }},
      {"its object put away and back",
       [&] {
         deer.SetActive(false);
         scene.Frames(1);
         deer.SetActive(true);
       }},
      {"given a body", [&] { deer.AddComponent<Rigidbody>().setIsKinematic(true); }},
      {"the body dropped",
       [&] {
         Destroy(deer.GetComponent<Rigidbody>());
         scene.Frames(1);
       }},
      {"the collider replaced",
       [&] {
         Destroy(shape);
         scene.Frames(1);
         shape = &deer.AddComponent<SphereCollider>();
         shape->setRadius(0.5f);
       }},
  };
  float z = 6;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    // Moved on its own, then with a step between.
    for (int moves = 0; moves < 2; ++moves) {
      z += 2;
      deer.transform().setPosition({0, 0, z});
      if (moves == 1) scene.Frames(1);
      ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
      EXPECT_EQ(hit.collider, shape);
      EXPECT_NEAR(hit.distance, z - 0.5f, 1e-3f);
    }
  }
  EXPECT_EQ(scene.world().state().partsOf.size(), listedBefore);
  Destroy(&deer);
  scene.Frames(1);
  EXPECT_EQ(scene.world().state().partsOf.size(), listedBefore - 1);
}

}  // namespace
}  // namespace physicstest
