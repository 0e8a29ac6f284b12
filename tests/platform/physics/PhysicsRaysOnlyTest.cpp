// Rays-only layers: a lake's surface strip stops rays (a bullet strikes the water) while falling
// bodies, slow or fast, sink through it to the bed below.
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

constexpr int kSurfaceLayer = 10;
constexpr float kSurfaceTop = 2.0f;  // the water's level over a bed at height 0
constexpr float kRadius = 0.25f;

// The rule is process-wide: each test leaves the layer as it found it.
struct RaysOnlyGuard {
  ~RaysOnlyGuard() { Physics::SetRaysOnly(kSurfaceLayer, false); }
};

// A flat bed at 0 and, over it, a surface strip whose top lies at the water's level.
struct Lake {
  explicit Lake(PhysicsScene& scene) {
    TerrainSettings flat;
    flat.hillHeight = 0;
    scene.Ground({-20, 0, -20}, 40, flat);
    scene.Box("WaterSurface", {0, kSurfaceTop - 0.15f, 0}, {10, 0.3f, 10}, kSurfaceLayer);
  }
};

Rigidbody& Drop(PhysicsScene& scene, Vector3 at, Vector3 velocity, CollisionDetectionMode mode) {
  GameObject& obj = scene.Object("Drop", at);
  obj.AddComponent<SphereCollider>().setRadius(kRadius);
  auto& body = obj.AddComponent<Rigidbody>();
  body.setCollisionDetectionMode(mode);
  body.setVelocity(velocity);
  return body;
}

TEST(PhysicsRaysOnly, BodiesSinkThroughTheSurfaceToTheBedAndRaysStillStrikeIt) {
  struct Case {
    const char* what;
    Vector3 velocity;
    CollisionDetectionMode mode;
  };
  // A falling bird; a shell case flung down fast enough for the sweep against tunnelling.
  const Case cases[] = {
      {"slow, discrete", {0, 0, 0}, CollisionDetectionMode::Discrete},
      {"fast, continuous", {0, -40, 0}, CollisionDetectionMode::Continuous},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaysOnlyGuard guard;
    PhysicsScene scene;
    Physics::SetRaysOnly(kSurfaceLayer);
    Lake lake(scene);
    Rigidbody& body = Drop(scene, {1, 6, -1}, c.velocity, c.mode);
    scene.Frames(180);
    const Vector3 lying = body.transform().position();
    EXPECT_NEAR(lying.y, kRadius, 0.05f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 3}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "WaterSurface");
    EXPECT_NEAR(hit.distance, 10 - kSurfaceTop, 1e-3f);
    // A ray that looks through the surface finds the body lying on the bed (it may have rolled).
    ASSERT_TRUE(Physics::Raycast({lying.x, 10, lying.z}, Vector3::down(), hit, Physics::kInfinity,
                                 LayerMask::AllExcept({kSurfaceLayer})));
    EXPECT_EQ(hit.rigidbody, &body);
  }
}

// Without the rule the strip holds a body up; switched on, the body asleep there falls, and
// switched off again the strip is solid once more.
TEST(PhysicsRaysOnly, SwitchingTheRuleRefiltersWhatIsAlreadyInTheWorld) {
  RaysOnlyGuard guard;
  PhysicsScene scene;
  Lake lake(scene);
  ASSERT_FALSE(Physics::IsRaysOnly(kSurfaceLayer));
  Rigidbody& resting = Drop(scene, {1, 4, -1}, {}, CollisionDetectionMode::Discrete);
  scene.Frames(240);
  EXPECT_NEAR(resting.transform().position().y, kSurfaceTop + kRadius, 0.05f);

  Physics::SetRaysOnly(kSurfaceLayer);
  EXPECT_EQ(Physics::raysOnlyLayers(), LayerMask::Bit(kSurfaceLayer));
  scene.Frames(120);
  EXPECT_NEAR(resting.transform().position().y, kRadius, 0.05f);

  Physics::SetRaysOnly(kSurfaceLayer, false);
  Rigidbody& later = Drop(scene, {-2, 4, 2}, {}, CollisionDetectionMode::Discrete);
  scene.Frames(180);
  EXPECT_NEAR(later.transform().position().y, kSurfaceTop + kRadius, 0.05f);
}

}  // namespace
}  // namespace physicstest
