// Joints in the physics world: a hinge turns about its axis only and within its limits, a ball
// joint keeps its two parts together, a whole ragdoll holds together under a hard shove and falls
// apart without its joints; a joint lets go of a body that leaves the world without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "scenes/AnimalRagdoll.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

class Joints : public ::testing::Test {
 protected:
  // A flat ground at height 0.
  void Ground(std::function<void()> more) {
    game_.Scene([=] {
      GameObject& g = GameObject::Create("Terrain");
      g.transform().setPosition({-50, 0, -50});
      g.AddComponent<Terrain>().SetHeights(2, 100, 100, {0, 0, 0, 0});
      g.AddComponent<TerrainCollider>();
      more();
    });
  }
  Rigidbody& Box(const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().setPosition(at);
    o.AddComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    return o.AddComponent<Rigidbody>();
  }
  testsupport::HeadlessEngine game_;
};

TEST_F(Joints, HingeTurnsAboutItsAxisWithinItsLimits) {
  Rigidbody* arm = nullptr;
  HingeJoint* hinge = nullptr;
  Ground([&] {
    // A bar held to the world at its left end, free to swing about z between 0 and 30 degrees down.
    GameObject& bar = GameObject::Create("bar");
    bar.transform().setPosition({0, 5, 0});
    bar.AddComponent<BoxCollider>().setSize({1, 0.1f, 0.1f});
    arm = &bar.AddComponent<Rigidbody>();
    hinge = &bar.AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = Vector3::forward();
    hinge->minAngle = -30;
    hinge->maxAngle = 0;
  });
  game_.Frames(120);
  ASSERT_TRUE(hinge->holding());
  const Transform& t = arm->transform();
  // The anchor stays put, the bar hangs at the limit, and it never leaves its plane.
  EXPECT_LT(Vector3::Distance(t.TransformPoint({-0.5f, 0, 0}), {-0.5f, 5, 0}), 0.02f);
  const float droop = std::asin(std::clamp(-t.right().y, -1.0f, 1.0f)) * 57.2958f;
  EXPECT_NEAR(droop, 30, 3);
  EXPECT_NEAR(t.position().z, 0, 0.01f);
}

// Each jointed part sits at its joint: where its parent part held it at rest.
struct Rest {
  Transform* part;
  Vector3 local;
};
std::vector<Rest> RestPose(GameObject& root) {
  std::vector<Rest> out;
  for (Joint* j : root.GetComponentsInChildren<Joint>()) out.push_back({&j->transform(), j->transform().localPosition()});
  return out;
}
float WorstJointGap(const std::vector<Rest>& rest) {
  float worst = 0;
  for (const Rest& r : rest) {
    const Vector3 held = r.part->parent()->TransformPoint(r.local);
    worst = std::max(worst, Vector3::Distance(r.part->position(), held));
  }
  return worst;
}

TEST_F(Joints, RagdollHoldsTogetherUnderAShoveAndFallsApartWithoutItsJoints) {
  for (bool joined : {true, false}) {
    SCOPED_TRACE(joined ? "with joints" : "without joints");
    GameObject* ragdoll = nullptr;
    Ground([&] {
      ragdoll = &GameObject::Create("ragdoll");
      ragdoll->transform().setPosition({0, 0.3f, 0});
      ASSERT_TRUE(scenes::BuildAnimalRagdoll(*ragdoll, content::Species::Stag));
      if (!joined)
        for (Joint* j : ragdoll->GetComponentsInChildren<Joint>()) j->setEnabled(false);
    });
    game_.Frame();
    const std::vector<Rest> rest = RestPose(*ragdoll);
    ASSERT_EQ(rest.size(), 10u) << "neck, head, four hips, four knees";
    Transform* body = ragdoll->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    // A shot's blow: 40 kg metres per second sideways and up into the torso.
    body->gameObject().GetComponent<Rigidbody>()->AddForce({400, 150, 0}, ForceMode::Impulse);
    float worst = 0;
    for (int i = 0; i < 180; ++i) {
      game_.Frame();
      worst = std::max(worst, WorstJointGap(rest));
    }
    if (joined) {
      // A joint gives a few centimetres while the blow, or a leg caught under the body, pulls at it.
      EXPECT_LT(worst, 0.1f) << "the parts stay together";
      EXPECT_GT(body->position().x, 1.0f) << "the blow carried it off";
      for (Rigidbody* rb : ragdoll->GetComponentsInChildren<Rigidbody>())
        EXPECT_GT(rb->transform().position().y, -0.1f) << rb->gameObject().name() << " stays above the ground";
    } else {
      EXPECT_GT(worst, 0.3f) << "loose parts go their own ways";
    }
  }
}

TEST_F(Joints, JointLetsGoOfABodyThatLeavesTheWorld) {
  Rigidbody *a = nullptr, *b = nullptr;
  CharacterJoint* joint = nullptr;
  Ground([&] {
    a = &Box("a", {0, 3, 0});
    b = &Box("b", {0, 2.5f, 0});
    joint = &b->gameObject().AddComponent<CharacterJoint>();
    joint->connectedBody = a;
    joint->anchor = {0, 0.25f, 0};
    a->setIsKinematic(true);
  });
  game_.Frames(30);
  ASSERT_TRUE(joint->holding());
  EXPECT_NEAR(b->transform().position().y, 2.5f, 0.05f) << "hangs from the kinematic box";
  Destroy(&a->gameObject());
  game_.Frames(60);
  EXPECT_FALSE(joint->holding());
  EXPECT_LT(b->transform().position().y, 1.0f) << "falls once let go";
}

}  // namespace
