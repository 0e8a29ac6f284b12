// An animal's ragdoll: its parts hold together at their joints under a shot's hard blow, and
// fall apart without the joints (so the joints, not the shapes, are what keeps it whole).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/AnimalRagdoll.h"
#include "support/FlatGround.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

class AnimalRagdoll : public ::testing::Test {
 protected:
  // A flat ground at height 0.
  void Ground(std::function<void()> more) {
    game_.Scene([=] {
      testsupport::FlatGround();
      more();
    });
  }
  testsupport::HeadlessEngine game_;
};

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

TEST_F(AnimalRagdoll, HoldsTogetherUnderAShoveAndFallsApartWithoutItsJoints) {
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

}  // namespace
