// Rigid bodies under the engine's fixed steps: falling, freezing, pushes in every force mode, and
// time standing still at time scale 0.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

constexpr float kG = 9.81f;

// Height fallen after n steps of semi-implicit Euler from rest: g dt^2 n (n + 1) / 2.
float Fallen(std::uint64_t n, float dt) { return kG * dt * dt * float(n) * float(n + 1) * 0.5f; }

// A struck bird: a collider that gets a heavy body mid-game, falls onto the terrain, is measured
// with a ray straight down every frame and frozen kinematic once it is down.
TEST(PhysicsBodies, AHeavyBodyAddedToAColliderFallsThenFreezesKinematic) {
  PhysicsScene scene;
  TerrainSettings hills;
  hills.seed = 7;
  hills.hillHeight = 12;
  Terrain& terrain = scene.Ground({-100, 0, -100}, 200, hills);
  GameObject& duck = scene.Object("Duck", {3, 40, -4});
  duck.AddComponent<SphereCollider>().setRadius(0.3f);
  scene.Frames(10);
  RaycastHit probe;
  ASSERT_TRUE(Physics::Raycast({3, 100, -4}, Vector3::down(), probe));
  EXPECT_EQ(probe.collider->gameObject().name(), "Duck");
  EXPECT_EQ(probe.rigidbody, nullptr);
  EXPECT_EQ(duck.transform().position().y, 40.0f);  // a collider alone does not fall

  auto& rb = duck.AddComponent<Rigidbody>();
  rb.setMass(5000);
  ASSERT_TRUE(Physics::Raycast({3, 100, -4}, Vector3::down(), probe));
  EXPECT_EQ(probe.rigidbody, &rb);

  const float dt = scene.engine().fixedDeltaTime();
  const std::uint64_t start = scene.world().stepCount();
  float ground = terrain.SampleHeight(duck.transform().position());
  bool frozen = false;
  for (int frame = 0; frame < 600 && !frozen; ++frame) {
    scene.Frames(1);
    std::uint64_t n = scene.world().stepCount() - start;
    float y = duck.transform().position().y;
    if (y > ground + 2) {
      // Free fall, step for step.
      EXPECT_NEAR(y, 40.0f - Fallen(n, dt), 2e-3f) << "after " << n << " steps";
      EXPECT_NEAR(rb.velocity().y, -kG * dt * float(n), 1e-3f);
    }
    RaycastHit below;  // starts inside the duck's own sphere, which it therefore skips
    ASSERT_TRUE(Physics::Raycast(duck.transform().position(), Vector3::down(), below));
    EXPECT_TRUE(below.isTerrain);
    if (below.distance < 0.35f) {
      rb.setIsKinematic(true);
      frozen = true;
    }
  }
  ASSERT_TRUE(frozen);
  Vector3 rest = duck.transform().position();
  EXPECT_NEAR(rest.y, ground + 0.3f, 0.06f);
  scene.Frames(120);
  EXPECT_EQ(duck.transform().position(), rest);
  EXPECT_EQ(rb.velocity(), Vector3::zero());
  // Kinematic now: it follows its transform and no longer falls.
  duck.transform().setPosition(rest + Vector3{0, 5, 0});
  scene.Frames(30);
  EXPECT_EQ(duck.transform().position(), (rest + Vector3{0, 5, 0}));
}

TEST(PhysicsBodies, ABulletIsPushedOnceAlongItsForwardDirection) {
  struct Case {
    ForceMode mode;
    float speedAfterOneStep;  // for a push of 1500 on a 0.05 body, steps of 0.02
  };
  const Case cases[] = {
      {ForceMode::Force, 1500 * 0.02f / 0.05f},
      {ForceMode::Acceleration, 1500 * 0.02f},
      {ForceMode::Impulse, 1500 / 0.05f},
      {ForceMode::VelocityChange, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    PhysicsScene scene;
    GameObject& bullet = scene.Object("Bullet", {0, 500, 0});
    bullet.transform().setRotation(Quaternion::Euler(-10, 30, 0));
    bullet.AddComponent<SphereCollider>().setRadius(0.02f);
    auto& rb = bullet.AddComponent<Rigidbody>();
    rb.setMass(0.05f);
    rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    Vector3 forward = bullet.transform().forward();
    rb.AddForce(forward * 1500, c.mode);

    const float dt = scene.engine().fixedDeltaTime();
    std::uint64_t before = scene.world().stepCount();
    while (scene.world().stepCount() == before) scene.Frames(1);
    ASSERT_EQ(scene.world().stepCount(), before + 1);
    Vector3 v = rb.velocity();
    Vector3 expected = forward * c.speedAfterOneStep + Vector3{0, -kG * dt, 0};
    EXPECT_LT((v - expected).magnitude(), 1e-2f * c.speedAfterOneStep);
    // Once only: later steps add gravity and nothing else.
    while (scene.world().stepCount() < before + 10) scene.Frames(1);
    Vector3 later = rb.velocity();
    Vector3 alongForward = later - Vector3{0, later.y, 0};
    EXPECT_LT(
        (alongForward - (forward * c.speedAfterOneStep - Vector3{0, forward.y * c.speedAfterOneStep, 0})).magnitude(),
        1e-2f * c.speedAfterOneStep);
    EXPECT_NEAR(later.y, forward.y * c.speedAfterOneStep - kG * dt * 10, 1e-2f * c.speedAfterOneStep);
    // The transform follows the body and keeps facing the way it flies.
    Vector3 flown = bullet.transform().position() - Vector3{0, 500, 0};
    EXPECT_GT(Vector3::Dot(flown.normalized(), forward), 0.99f);
  }
}

TEST(PhysicsBodies, AFastSmallBodyDoesNotPassThroughAThinWallWhenContinuous) {
  struct Catcher : Component {
    int struck = 0;
    void OnCollisionEnter(const Collision& c) override { struck += c.gameObject->name() == "Bullet"; }
  };
  PhysicsScene scene;
  auto& catcher = scene.Box("Wall", {0, 0, 30}, {10, 10, 0.2f}).gameObject().AddComponent<Catcher>();
  GameObject& bullet = scene.Object("Bullet", {0, 0, 0});
  bullet.AddComponent<SphereCollider>().setRadius(0.02f);
  auto& rb = bullet.AddComponent<Rigidbody>();
  rb.setMass(0.05f);
  rb.setUseGravity(false);
  rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
  rb.AddForce(Vector3::forward() * 1500);  // 600 units a second: 12 per step
  scene.Frames(30);
  EXPECT_LT(bullet.transform().position().z, 30.0f);
  EXPECT_GE(catcher.struck, 1);
}

TEST(PhysicsBodies, TimeScaleZeroFreezesThePhysics) {
  PhysicsScene scene;
  GameObject& rock = scene.Object("Rock", {0, 50, 0});
  rock.AddComponent<BoxCollider>();
  auto& rb = rock.AddComponent<Rigidbody>();
  rb.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  scene.Frames(20);
  Vector3 at = rock.transform().position();
  Quaternion turned = rock.transform().rotation();
  Vector3 v = rb.velocity();
  ASSERT_LT(v.y, -1.0f);

  scene.engine().setTimeScale(0);
  std::uint64_t steps = scene.world().stepCount();
  scene.Frames(120);
  EXPECT_EQ(scene.world().stepCount(), steps);
  EXPECT_EQ(rock.transform().position(), at);
  EXPECT_EQ(rock.transform().rotation(), turned);
  EXPECT_EQ(rb.velocity(), v);

  scene.engine().setTimeScale(1);
  scene.Frames(3);
  EXPECT_GT(scene.world().stepCount(), steps);
  EXPECT_LT(rock.transform().position().y, at.y);
}

TEST(PhysicsBodies, FrozenRotationAndConstraintsHold) {
  PhysicsScene scene;
  GameObject& crate = scene.Object("Crate", {0, 10, 0});
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.setFreezeRotation(true);
  rb.setConstraints(rb.constraints() | RigidbodyConstraints::FreezePositionX);
  rb.setUseGravity(false);
  rb.AddForceAtPosition({50, 0, 50}, crate.transform().position() + Vector3{0, 1, 0}, ForceMode::Impulse);
  scene.Frames(30);
  EXPECT_EQ(crate.transform().rotation(), Quaternion::identity());
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-5f);
  EXPECT_GT(crate.transform().position().z, 10.0f);
  EXPECT_NEAR(crate.transform().position().y, 10.0f, 1e-5f);
}

TEST(PhysicsBodies, SpinIsCappedAndSleepingBodiesWake) {
  PhysicsScene scene;
  GameObject& shell = scene.Object("Shell", {0, 10, 0});
  shell.AddComponent<BoxCollider>().setSize({0.03f, 0.03f, 0.06f});
  auto& rb = shell.AddComponent<Rigidbody>();
  rb.setMass(0.02f);
  rb.setUseGravity(false);
  rb.AddTorque({3600, -1200, 900});  // ten times a random rotation's angles, as the rifle does
  scene.Frames(3);
  EXPECT_LE(rb.angularVelocity().magnitude(), rb.maxAngularVelocity + 1e-3f);
  EXPECT_GT(rb.angularVelocity().magnitude(), 1.0f);

  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  Quaternion r = shell.transform().rotation();
  scene.Frames(10);
  EXPECT_EQ(shell.transform().rotation(), r);
  rb.AddForce({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb.IsSleeping());
  scene.Frames(10);
  EXPECT_GT(shell.transform().position().y, 10.0f);
}

TEST(PhysicsBodies, TeardownInAnyOrderIsSafe) {
  // Bodies and colliders leave the world as the engine goes, with the world outliving them.
  for (int order = 0; order < 2; ++order) {
    PhysicsScene scene;
    GameObject& parent = scene.Object("Ragdoll", {0, 5, 0});
    GameObject& limb = scene.Object("Limb", {0, 4, 0}, 0, &parent.transform());
    if (order == 0) {
      parent.AddComponent<Rigidbody>();
      limb.AddComponent<CapsuleCollider>();
    } else {
      limb.AddComponent<CapsuleCollider>();
      parent.AddComponent<Rigidbody>();
    }
    auto& zone = scene.Box("Zone", {0, 4, 0}, {5, 5, 5});
    zone.setIsTrigger(true);
    scene.Frames(5);
    Destroy(&parent);
    scene.Frames(2);
  }
  SUCCEED();
}

// Switched off, a collider and its body keep their place in the physics for when they come back:
// on again they are struck where they are now, with the shape they have now, and the body flies
// on as it was flying.
TEST(PhysicsBodies, SwitchedOffAndOnAgainABodyIsWhereAndWhatItIsNow) {
  PhysicsScene scene;
  Physics::setGravity({0, 0, 0});
  GameObject& ball = scene.Object("Ball", {0, 10, 0});
  auto& shape = ball.AddComponent<SphereCollider>();
  shape.setRadius(0.5f);
  auto& body = ball.AddComponent<Rigidbody>();
  body.setVelocity({0, 0, 2});
  scene.Frames(30);
  const Vector3 flying = body.velocity();
  ball.SetActive(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({-5, 10, ball.transform().position().z}, {1, 0, 0}, hit, 10));
  ball.transform().setPosition({0, 20, 0});
  shape.setRadius(1.5f);
  ball.SetActive(true);
  ASSERT_TRUE(Physics::Raycast({-5, 20, 0}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.collider, &shape);
  EXPECT_NEAR(hit.point.x, -1.5f, 1e-3f) << "the shape it has now";
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR((body.velocity() - flying).magnitude(), 0, 1e-4f);
  scene.Frames(30);
  EXPECT_NEAR(ball.transform().position().z, flying.z * 0.02f * 25, 0.2f);
  EXPECT_NEAR(ball.transform().position().y, 20, 1e-3f);
}

// A body with nothing solid to touch with (a trigger sphere only, like a bullet's) is moved by the
// engine's step, not by Bullet's world: it must fly, turn, slow and fall asleep step for step as a
// body in Bullet's world does, and a solid collider added in flight must make it land.
TEST(PhysicsBodies, ABodyWithNoSolidShapeMovesAsOneInBulletsWorldDoes) {
  struct Case {
    const char* name;
    bool gravity;
    float drag, angularDrag;
    Vector3 velocity, spin, force;
  };
  const Case cases[] = {
      {"falls", true, 0, 0.05f, {30, 5, -400}, {}, {}},
      {"slowed by drag", true, 0.7f, 0.05f, {0, 20, 300}, {}, {}},
      {"turns and slows its turn", false, 0, 2.0f, {1, 0, 0}, {0.5f, 3, -1}, {}},
      {"pushed all along", false, 0.1f, 0.05f, {}, {}, {0, 0.2f, 0.5f}},
      {"at rest falls asleep", false, 0, 0.05f, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    auto body = [&](const char* name, Vector3 at, bool solid) -> Rigidbody& {
      GameObject& obj = scene.Object(name, at);
      obj.transform().setRotation(Quaternion::Euler(-10, 30, 0));
      auto& sphere = obj.AddComponent<SphereCollider>();
      sphere.setRadius(0.02f);
      sphere.setIsTrigger(!solid);
      auto& rb = obj.AddComponent<Rigidbody>();
      rb.setMass(0.042f);
      rb.setUseGravity(c.gravity);
      rb.drag = c.drag;
      rb.angularDrag = c.angularDrag;
      rb.setVelocity(c.velocity);
      rb.setAngularVelocity(c.spin);
      return rb;
    };
    // Far apart: neither meets the other.
    Rigidbody& solid = body("Solid", {0, 1000, 0}, true);
    Rigidbody& shapeless = body("Shapeless", {5000, 1000, 0}, false);
    const Vector3 apart{5000, 0, 0};
    for (int step = 0; step < 200; ++step) {
      if (c.force.sqrMagnitude() > 0) {
        solid.AddForce(c.force);
        shapeless.AddForce(c.force);
      }
      const std::uint64_t before = scene.world().stepCount();
      while (scene.world().stepCount() == before) scene.Frames(1);
      const float tolerance = 1e-5f * (1 + solid.velocity().magnitude() * 0.02f * float(step + 1));
      ASSERT_NEAR(((shapeless.position() - apart) - solid.position()).magnitude(), 0, tolerance * 100) << step;
      ASSERT_NEAR((shapeless.velocity() - solid.velocity()).magnitude(), 0, tolerance) << step;
      ASSERT_NEAR((shapeless.angularVelocity() - solid.angularVelocity()).magnitude(), 0, 1e-4f) << step;
      ASSERT_NEAR(std::abs(Quaternion::Dot(shapeless.rotation(), solid.rotation())), 1, 1e-5f) << step;
      ASSERT_EQ(shapeless.IsSleeping(), solid.IsSleeping()) << step;
      ASSERT_EQ(shapeless.transform().position(), shapeless.position()) << "its transform follows it";
    }
  }

  // Given a solid shape in flight, it lands on the floor and stays there.
  PhysicsScene scene;
  scene.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& ball = scene.Object("Ball", {0, 5, 0});
  ball.AddComponent<SphereCollider>().setIsTrigger(true);
  auto& rb = ball.AddComponent<Rigidbody>();
  scene.Frames(10);
  EXPECT_LT(ball.transform().position().y, 5.0f) << "falling with no solid shape";
  auto& solidShape = ball.AddComponent<SphereCollider>();
  solidShape.setRadius(0.25f);
  scene.Frames(240);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
  EXPECT_LT(rb.velocity().magnitude(), 0.05f);
  // Without it again it falls through where the floor was.
  Destroy(&solidShape);
  rb.WakeUp();
  scene.Frames(60);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physicstest
