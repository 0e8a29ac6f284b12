// Joints in the physics world: a hinge turns about its axis only and within its limits, a ball
// joint keeps its two parts together; a joint lets go of a body that leaves the world without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "support/FlatGround.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

class Joints : public ::testing::Test {
 protected:
  // A flat ground at height 0.
  void Ground(std::function<void()> more) {
    game_.Scene([=] {
      testsupport::FlatGround();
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
