// The walking body: still unless moved, walking on the ground at its boosted speed, jumping,
// and heard by trigger zones.
#include <gtest/gtest.h>

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

// Sets up a tagged player with a capsule and a motor on hilly ground. The pointers refer to
// objects created through scene, which is a new one for each test, and stay usable while the test
// leaves those objects alone.
class Walker : public ::testing::Test {
 protected:
  void SetUp() override {
    TerrainSettings hills;
    // A fixed seed gives the same hills on every run.
    hills.seed = 3;
    hills.hillHeight = 6;
    terrain = &scene.Ground({-100, 0, -100}, 200, hills);
    player = &scene.Object("Player", {0, 0, 0});
    player->setTag("Player");
    auto& capsule = player->AddComponent<CapsuleCollider>();
    capsule.setHeight(2);
    capsule.setRadius(0.4f);
    // ZonesHearThePlayerWalkIn recognises the player by this material name, not by tag.
    capsule.material = PhysicMaterial::Make("Player");
    motor = &player->AddComponent<CharacterMotor>();
  }
  // The transform sits pivotHeight above the feet, so that is taken off along with the ground
  // height at the same x and z. With ground at 2, a pivot height of 1 and y at 3.5, the feet are
  // 0.5 up; standing gives 0.
  float FeetAboveGround() {
    Vector3 p = player->transform().position();
    return p.y - motor->pivotHeight - terrain->SampleHeight(p);
  }
  PhysicsScene scene;
  Terrain* terrain = nullptr;
  GameObject* player = nullptr;
  CharacterMotor* motor = nullptr;
};

TEST_F(Walker, StandsStillWhereverTheScenePutsItUntilMoved) {
  // High on a stand with nothing under it: nothing in the game moves the player.
  player->transform().setPosition({0, 30, 0});
  scene.Frames(120);
  EXPECT_EQ(motor->velocity(), Vector3::zero());
  EXPECT_EQ(player->transform().position(), (Vector3{0, 30, 0}));
  motor->boostMultiplier = 3;  // boost alone is no input
  scene.Frames(60);
  EXPECT_EQ(motor->velocity(), Vector3::zero());
  // SetUp adds no Rigidbody, so the one found here came with the motor.
  EXPECT_NE(player->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(Walker, WalksOverTheGroundAtItsBoostedSpeed) {
  struct Case {
    float boost;
    Vector3 input;
    float speed;
  };
  // Expected speed is 6 * boost * min(length of input, 1): {3, 0, 4} has length 5 and counts as 1,
  // giving 6, while 0.5 gives 3.
  const Case cases[] = {
      {1, {0, 0, 1}, 6},
      {2, {0, 0, 1}, 12},
      {1, {3, 0, 4}, 6},  // long inputs count as full
      {1, {0, 0, 0.5f}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    player->transform().setPosition({0, terrain->SampleHeight({0, 0, 0}) + motor->pivotHeight, 0});
    motor->inputMoveDirection = c.input;
    motor->boostMultiplier = c.boost;
    scene.Frames(90);
    Vector3 v = motor->velocity();
    // Only the horizontal part is compared, as the hills add a vertical one.
    EXPECT_NEAR((Vector3{v.x, 0, v.z}).magnitude(), c.speed, 1e-3f);
    // A dot product of unit vectors above 0.999 keeps the heading within about 2.6 degrees of the
    // input.
    EXPECT_GT(Vector3::Dot(Vector3{v.x, 0, v.z}.normalized(), c.input.normalized()), 0.999f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(FeetAboveGround(), 0.0f, 1e-3f);
    // Coming to a full stop here also keeps one case's speed out of the next.
    motor->inputMoveDirection = {};
    scene.Frames(60);
    EXPECT_EQ(motor->velocity(), Vector3::zero());
  }
  motor->canControl = false;
  motor->inputMoveDirection = {1, 0, 0};
  scene.Frames(30);
  EXPECT_EQ(motor->velocity(), Vector3::zero());
}

TEST_F(Walker, JumpsAndLandsAgain) {
  player->transform().setPosition({0, terrain->SampleHeight({0, 0, 0}) + motor->pivotHeight, 0});
  motor->inputJump = true;
  scene.Frames(3);
  // Released before landing, so nothing asks for a second jump.
  motor->inputJump = false;
  EXPECT_FALSE(motor->grounded());
  EXPECT_GT(FeetAboveGround(), 0.1f);
  scene.Frames(60);
  EXPECT_TRUE(motor->grounded());
  EXPECT_NEAR(FeetAboveGround(), 0.0f, 1e-3f);
  EXPECT_EQ(motor->velocity(), Vector3::zero());
}

TEST_F(Walker, ZonesHearThePlayerWalkIn) {
  // Counts visits as a balance, so a repeated enter or a lost exit would show as a wrong number.
  // The null check comes first because a collider may have no material.
  struct Zone : Component {
    int inside = 0;
    void OnTriggerEnter(Collider& c) override { inside += c.material && c.material->name == "Player"; }
    void OnTriggerExit(Collider& c) override { inside -= c.material && c.material->name == "Player"; }
  };
  Vector3 start{0, terrain->SampleHeight({0, 0, 0}) + motor->pivotHeight, 0};
  player->transform().setPosition(start);
  // Centred 10 ahead and 6 deep, the zone spans 7 to 13 units from the start; its height of 10
  // leaves room for the slope.
  auto& box = scene.Box("DarkWood", start + Vector3{0, 0, 10}, {6, 10, 6});
  box.setIsTrigger(true);
  auto& zone = box.gameObject().AddComponent<Zone>();
  motor->inputMoveDirection = {0, 0, 1};
  scene.Frames(80);  // about 8 units in
  EXPECT_EQ(zone.inside, 1);
  // 200 frames in all carry the player about 20 units, well past the far side.
  scene.Frames(120);
  EXPECT_EQ(zone.inside, 0);
}

}  // namespace
}  // namespace physicstest
