// Contact and trigger callbacks: trigger zones reading the visitor's material name, enter and exit
// on both sides, and a shell case reporting every bounce on landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

class Listener : public Component {
 public:
  struct Entry {
    std::string kind;
    std::string other;
    std::string material;
    Rigidbody* otherBody = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
  };
  std::vector<Entry> heard;

  void OnCollisionEnter(const Collision& c) override {
    heard.push_back(
        {"collision", c.gameObject->name(), MaterialOf(*c.collider), c.rigidbody, c.relativeVelocity, c.contacts});
  }
  void OnTriggerEnter(Collider& other) override {
    heard.push_back({"enter", other.gameObject().name(), MaterialOf(other), other.attachedRigidbody(), {}, {}});
  }
  void OnTriggerExit(Collider& other) override {
    heard.push_back({"exit", other.gameObject().name(), MaterialOf(other), other.attachedRigidbody(), {}, {}});
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const Entry& e : heard) out.push_back(e.kind);
    return out;
  }

 private:
  static std::string MaterialOf(const Collider& c) { return c.material ? c.material->name : "<none>"; }
};

using Strings = std::vector<std::string>;

TEST(PhysicsTriggers, ZonesHearBodiesComeAndGoWithTheirMaterialName) {
  enum class Body { Kinematic, Dynamic };
  struct Case {
    const char* what;
    Body body;
    const char* material;  // null: no material
  };
  const Case cases[] = {
      {"the player's kinematic body moved by its transform", Body::Kinematic, "Player"},
      {"a dynamic body without gravity", Body::Dynamic, "Wolf"},
      {"a body whose collider has no material", Body::Kinematic, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    auto& zone = scene.Box("FogZone", {0, 0, 0}, {4, 4, 4});
    zone.setIsTrigger(true);
    auto& zoneEars = zone.gameObject().AddComponent<Listener>();

    GameObject& visitor = scene.Object("Visitor", {10, 0, 0});
    auto& capsule = visitor.AddComponent<CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    if (c.material) capsule.material = PhysicMaterial::Make(c.material);
    auto& visitorEars = visitor.AddComponent<Listener>();
    auto& rb = visitor.AddComponent<Rigidbody>();
    rb.setIsKinematic(c.body == Body::Kinematic);
    rb.setUseGravity(false);
    std::string name = c.material ? c.material : "<none>";

    scene.Frames(5);
    EXPECT_TRUE(zoneEars.heard.empty());
    visitor.transform().setPosition({1, 0, 0});
    scene.Frames(3);
    ASSERT_EQ(zoneEars.Kinds(), (Strings{"enter"}));
    EXPECT_EQ(zoneEars.heard[0].other, "Visitor");
    EXPECT_EQ(zoneEars.heard[0].material, name);
    EXPECT_EQ(zoneEars.heard[0].otherBody, &rb);
    ASSERT_EQ(visitorEars.Kinds(), (Strings{"enter"}));
    EXPECT_EQ(visitorEars.heard[0].other, "FogZone");

    scene.Frames(30);  // standing inside is not news
    visitor.transform().setPosition({0.5f, 0, 0.2f});
    scene.Frames(5);
    EXPECT_EQ(zoneEars.Kinds(), (Strings{"enter"}));

    visitor.transform().setPosition({-10, 0, 0});
    scene.Frames(3);
    ASSERT_EQ(zoneEars.Kinds(), (Strings{"enter", "exit"}));
    EXPECT_EQ(zoneEars.heard[1].material, name);
    EXPECT_EQ(visitorEars.Kinds(), (Strings{"enter", "exit"}));

    // Leaving by switching off counts as leaving, heard at the next step.
    visitor.transform().setPosition({0, 0, 0});
    scene.Frames(3);
    capsule.setEnabled(false);
    scene.Frames(3);
    EXPECT_EQ(zoneEars.Kinds(), (Strings{"enter", "exit", "enter", "exit"}));
    EXPECT_EQ(zoneEars.heard[3].material, name);
    // Leaving by being destroyed is not news: the one that left is gone.
    capsule.setEnabled(true);
    scene.Frames(3);
    ASSERT_EQ(zoneEars.heard.size(), 5u);
    Destroy(&visitor);
    scene.Frames(3);
    EXPECT_EQ(zoneEars.heard.size(), 5u);
  }
}

TEST(PhysicsTriggers, SceneryNeverVisitsAZone) {
  PhysicsScene scene;
  auto& zone = scene.Box("FogZone", {0, 0, 0}, {10, 10, 10});
  zone.setIsTrigger(true);
  auto& ears = zone.gameObject().AddComponent<Listener>();
  auto& rock = scene.Box("Rock", {1, 0, 0});
  TerrainSettings flat;
  flat.hillHeight = 0;
  scene.Ground({-50, -2, -50}, 100, flat);
  scene.Frames(10);
  rock.transform().setPosition({-1, 0, 0});  // moved scenery is still scenery
  scene.Frames(10);
  EXPECT_TRUE(ears.heard.empty());
}

// A small bouncy case dropped on the ground, like the rifle's ejected shells.
TEST(PhysicsCollisions, AShellCaseReportsEveryBounceOnBothSides) {
  PhysicsScene scene;
  auto& ground = scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.material = PhysicMaterial::Make("Rock", 0.6f);
  auto& groundEars = ground.gameObject().AddComponent<Listener>();

  GameObject& shell = scene.Object("Shell", {0, 1.0f, 0});
  shell.setTag("Shell");
  auto& box = shell.AddComponent<BoxCollider>();
  box.setSize({0.03f, 0.03f, 0.06f});
  box.material = PhysicMaterial::Make("Brass", 0.8f);
  auto& rb = shell.AddComponent<Rigidbody>();
  rb.setMass(0.02f);
  auto& shellEars = shell.AddComponent<Listener>();

  // Fall and bounce for three seconds, watching the height between landings.
  std::vector<float> peaks;  // highest point after each landing
  std::size_t landings = 0;
  for (int frame = 0; frame < 180; ++frame) {
    scene.Frames(1);
    float y = shell.transform().position().y;
    if (shellEars.heard.size() > landings) {
      landings = shellEars.heard.size();
      peaks.push_back(y);
    } else if (!peaks.empty()) {
      peaks.back() = std::max(peaks.back(), y);
    }
  }
  ASSERT_GE(shellEars.heard.size(), 4u) << "the shell should land and bounce several times";
  // Every landing after the first followed a real bounce off the ground (the case rests at 0.015),
  // each lower than the one before.
  for (std::size_t i = 0; i + 1 < peaks.size(); ++i) {
    EXPECT_GT(peaks[i], 0.02f) << "bounce " << i;
    if (i > 0) {
      EXPECT_LT(peaks[i], peaks[i - 1]) << "bounce " << i;
    }
  }
  ASSERT_EQ(groundEars.heard.size(), shellEars.heard.size());

  const auto& first = shellEars.heard.front();
  EXPECT_EQ(first.kind, "collision");
  EXPECT_EQ(first.other, "Ground");
  EXPECT_EQ(first.material, "Rock");
  EXPECT_EQ(first.otherBody, nullptr);
  ASSERT_FALSE(first.contacts.empty());
  EXPECT_GT(first.contacts[0].normal.y, 0.99f);  // from the ground towards the shell
  EXPECT_NEAR(first.contacts[0].point.y, 0.0f, 0.02f);

  const auto& seen = groundEars.heard.front();
  EXPECT_EQ(seen.other, "Shell");
  EXPECT_EQ(seen.otherBody, &rb);
  EXPECT_EQ(seen.material, "Brass");
  // It struck at about sqrt(2 g h), moving down.
  EXPECT_LT(seen.relativeVelocity.y, -4.0f);
  EXPECT_GT(seen.relativeVelocity.y, -4.6f);
  ASSERT_FALSE(seen.contacts.empty());
  EXPECT_LT(seen.contacts[0].normal.y, -0.99f);

  // At rest on the ground it stays quiet.
  std::size_t heard = shellEars.heard.size();
  scene.Frames(120);
  EXPECT_EQ(shellEars.heard.size(), heard);
  EXPECT_NEAR(shell.transform().position().y, 0.015f, 0.01f);
}

// Colliders without a body rest between steps (the step leaves their bounds alone); one that is
// moved onto a body asleep on the ground still meets it, as a wall and as a zone.
TEST(PhysicsCollisions, AColliderMovedOntoABodyAtRestStillMeetsIt) {
  for (bool zone : {false, true}) {
    SCOPED_TRACE(zone ? "zone" : "wall");
    PhysicsScene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = scene.Object("Crate", {0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    auto& crateEars = crate.AddComponent<Listener>();
    for (int i = 0; i < 600 && !body.IsSleeping(); ++i) scene.Frames(1);
    ASSERT_TRUE(body.IsSleeping());
    crateEars.heard.clear();
    auto& moved = scene.Box("Moved", {8, 0.5f, 0});
    moved.setIsTrigger(zone);
    auto& movedEars = moved.gameObject().AddComponent<Listener>();
    scene.Frames(30);
    EXPECT_TRUE(movedEars.heard.empty());
    moved.transform().setPosition({0.7f, 0.5f, 0});
    scene.Frames(2);
    EXPECT_EQ(movedEars.Kinds(), Strings{zone ? "enter" : "collision"});
    EXPECT_EQ(crateEars.Kinds(), Strings{zone ? "enter" : "collision"});
  }
}

// A bullet's trigger sphere flies metres a step. Each catcher across its path (a body) hears it
// come and go once, while the sphere is really inside it; what it only flies near or over between
// two steps, or what lay on its path before it turned or was put elsewhere, hears nothing.
TEST(PhysicsTriggers, AFastTriggerIsHeardExactlyWhereItFlies) {
  struct Heard {
    std::string kind;
    std::string catcher;
    Vector3 at;  // where the sphere was
  };
  struct Catcher : Component {
    std::vector<Heard>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    // A step finds what touches before it moves the bodies: where the sphere was then.
    void Note(const char* kind, Collider& other) {
      const Vector3 velocity = other.GetComponent<Rigidbody>()->velocity();
      const Vector3 before = other.transform().position() - velocity * Time::fixedDeltaTime();
      log->push_back({kind, gameObject().name(), before});
    }
  };
  struct Box {
    const char* name;
    Vector3 center, size;
  };
  struct Turn {
    int frame;
    Vector3 position;  // (0, 0, 0): stays where it is
    Vector3 velocity;
  };
  struct Case {
    const char* what;
    Vector3 velocity;
    std::vector<Box> boxes;
    std::vector<Turn> turns;
    Strings heard;  // "enter A", "exit A", ...
  };
  const Vector3 diagonal = Vector3{1, 0, 1}.normalized();
  const Case cases[] = {
      {"straight on, some catchers close together, a thin wall between two steps",
       {100, 0, 0},
       {{"A", {20, 0, 0}, {3, 1, 1}}, {"B", {25, 0, 0}, {3, 1, 1}}, {"Thin", {41, 0, 0}, {0.6f, 1, 1}},
        {"C", {60, 0, 0}, {3, 1, 1}}, {"D", {110, 0, 0}, {3, 1, 1}}},
       {},
       {"enter A", "exit A", "enter B", "exit B", "enter C", "exit C", "enter D", "exit D"}},
      {"on a slant, with a catcher a metre beside its line",
       diagonal * 100,
       {{"A", diagonal * 30, {3, 1, 3}}, {"Beside", diagonal * 50 + Vector3{0.7f, 0, -0.7f}, {0.4f, 1, 0.4f}},
        {"B", diagonal * 80, {3, 1, 3}}},
       {},
       {"enter A", "exit A", "enter B", "exit B"}},
      {"turned aside before the catcher on its first line",
       {100, 0, 0},
       {{"Ahead", {40, 0, 0}, {3, 1, 1}}, {"Aside", {12, 0, 30}, {1, 1, 3}}},
       {{6, {12, 0, 0}, {0, 0, 100}}},
       {"enter Aside", "exit Aside"}},
      {"put back elsewhere and fired again, like a bullet from its pool",
       {100, 0, 0},
       {{"First", {60, 0, 0}, {3, 1, 1}}, {"Again", {20, 0, 8}, {3, 1, 1}}},
       {{12, {0, 0, 8}, {100, 0, 0}}},
       {"enter Again", "exit Again"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    std::vector<Heard> log;
    for (const Box& b : c.boxes) {
      auto& box = scene.Box(b.name, b.center, b.size);
      auto& body = box.gameObject().AddComponent<Rigidbody>();
      body.setIsKinematic(true);
      box.gameObject().AddComponent<Catcher>().log = &log;
    }
    GameObject& bullet = scene.Object("Bullet", {0, 0, 0});
    auto& sphere = bullet.AddComponent<SphereCollider>();
    sphere.setRadius(0.05f);
    sphere.setIsTrigger(true);
    auto& rb = bullet.AddComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(c.velocity);
    for (int frame = 0; frame < 120; ++frame) {
      for (const Turn& t : c.turns)
        if (t.frame == frame) {
          if (!(t.position == Vector3{})) bullet.transform().setPosition(t.position);
          rb.setVelocity(t.velocity);
        }
      scene.Frames(1);
    }
    Strings heard;
    for (const Heard& h : log) {
      heard.push_back(h.kind + " " + h.catcher);
      const Box& box = *std::find_if(c.boxes.begin(), c.boxes.end(),
                                     [&](const Box& b) { return h.catcher == b.name; });
      const Vector3 d = h.at - box.center;
      const bool inside = std::fabs(d.x) <= box.size.x / 2 + 0.05f && std::fabs(d.y) <= box.size.y / 2 + 0.05f &&
                          std::fabs(d.z) <= box.size.z / 2 + 0.05f;
      EXPECT_EQ(inside, h.kind == "enter") << h.kind << " " << h.catcher << " with the sphere at " << h.at.x << ", "
                                           << h.at.z;
    }
    EXPECT_EQ(heard, c.heard);
  }
}

TEST(PhysicsCollisions, CallbacksMayDestroyWhatTheyStrike) {
  PhysicsScene scene;
  // A catcher that removes whatever tagged "Bullet" strikes it, at once.
  struct Catcher : Component {
    int caught = 0;
    void OnCollisionEnter(const Collision& c) override {
      if (!c.gameObject->CompareTag("Bullet")) return;
      ++caught;
      Destroy(c.collider);
      Destroy(c.rigidbody);
      Destroy(c.gameObject);
    }
  };
  auto& wall = scene.Box("Wall", {0, 0, 5}, {4, 4, 0.5f});
  auto& catcher = wall.gameObject().AddComponent<Catcher>();
  for (int i = 0; i < 3; ++i) {
    GameObject& bullet = scene.Object("Bullet", {float(i) - 1.0f, 0, 0});
    bullet.setTag("Bullet");
    bullet.AddComponent<SphereCollider>().setRadius(0.1f);
    auto& rb = bullet.AddComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({0, 0, 20});
  }
  scene.Frames(30);
  EXPECT_EQ(catcher.caught, 3);
  EXPECT_EQ(Physics::RaycastAll({0, 0, -1}, Vector3::forward(), 4).size(), 0u);
}

}  // namespace
}  // namespace physicstest
