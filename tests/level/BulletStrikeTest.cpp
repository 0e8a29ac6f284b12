// A bullet's flight and strike: the rifle table, what counts as a strike (the player and the
// bullet's own kind are passed through), a receiver told once, a miss counted once, a bullet
// that stops at its first strike or passes through to the ground, the strike ray's reach with the
// clock, and no bullet slipping through an animal or the ground between two frames.
#include <gtest/gtest.h>

#include <cmath>

#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/ShotFixture.h"
#include "platform/core/Log.h"

using namespace engine;
using testsupport::CountingHiter;
using testsupport::ShotFixture;
using testsupport::TestBullet;

using BulletStrikeTest = ShotFixture;

TEST_F(BulletStrikeTest, RifleTableSetsPushShoveAndFirstReachOnTheFirstFrame) {
  struct Row {
    int gun;
    float force;
    int hitForce;
    float firstRay;
  };
  // Out of range, the template's own values stay.
  const Row rows[] = {{1, 300, 200, 1000},  {2, 400, 250, 1200}, {3, 500, 300, 1400}, {4, 800, 350, 1500},
                      {5, 1200, 400, 1700}, {6, 1500, 500, 2000}, {7, 2000, 650, 2500}, {0, 1234, 77, 99},
                      {8, 1234, 77, 99},    {-1, 1234, 77, 99}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gun);
    h.reset();
    Range(nullptr, r.gun);
    AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1}, TestBullet([](AS_Bullet& t) {
      t.ForceShoot = 1234;
      t.HitForce = 77;
      t.FirstRaylength = 99;
    }));
    h->Frame();
    EXPECT_FLOAT_EQ(b.ForceShoot, r.force);
    EXPECT_EQ(b.HitForce, r.hitForce);
    EXPECT_FLOAT_EQ(b.FirstRaylength, r.firstRay);
  }
}

TEST_F(BulletStrikeTest, BulletSpeedFollowsThePushSoRifleSevenIsNearlySevenTimesRifleOne) {
  auto speed = [this](int gun) {
    h.reset();
    Range(nullptr, gun, false);
    AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1});
    h->Frames(2);
    return b.GetComponent<Rigidbody>()->velocity().magnitude();
  };
  const float slowest = speed(1), fastest = speed(7);
  EXPECT_NEAR(fastest, 2000 * AS_Bullet::kPushSeconds / testsupport::kBulletMass, 1.0f);
  EXPECT_GE(fastest, 900);
  EXPECT_LE(fastest, 1000);
  EXPECT_NEAR(fastest / slowest, 2000.0f / 300.0f, 0.01f);
}

TEST_F(BulletStrikeTest, ReceiverStruckOnceIsToldWithTheHitAndTheBulletStops) {
  CountingHiter* deer = nullptr;
  Range([&] {
    deer = &Target("Deer", {0, 1, 30});
    deer->ParticleHit = Prefab{"Blood", [](GameObject&) {}};
  });
  AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1});
  h->Frames(4);
  ASSERT_EQ(deer->strikes.size(), 1u);
  EXPECT_EQ(deer->strikes[0].collider, deer->GetComponent<Collider>());
  EXPECT_NEAR(deer->strikes[0].point.z, 29.5f, 1e-3f);
  EXPECT_EQ(deer->strikes[0].bullet, &b);
  EXPECT_EQ(deer->PositionFocusOffset, (Vector3{0, 0, -0.5f}));
  EXPECT_EQ(FPSInputController::firecount, 0) << "a strike on a receiver is no miss";
  EXPECT_NE(GameObject::Find("Blood(Clone)"), nullptr) << "the receiver's own impact effect";
  EXPECT_EQ(BulletsAlive(), 0);
}

TEST_F(BulletStrikeTest, ReceiverIsStruckOnceEvenWhenTheBulletPassesOnAndItsRaysCrossItAgain) {
  CountingHiter* deer = nullptr;
  Range([&] { deer = &Target("Deer", {0, 1, 30}, {1, 1, 4}); });
  // Slow enough that three frames of rays cross the long body.
  Fire({0, 1, 0}, {0, 0, 1}, TestBullet([](AS_Bullet& t) { t.DestroyWhenHit = false; }));
  h->Frames(6);
  EXPECT_EQ(deer->strikes.size(), 1u);
}

TEST_F(BulletStrikeTest, PlayerTaggedCollidersAndOtherBulletsArePassedThrough) {
  CountingHiter* deer = nullptr;
  CountingHiter* shooter = nullptr;
  Range([&] {
    shooter = &Target("Player", {0, 1, 3});
    shooter->gameObject().setTag("Player");
    GameObject& other = Box("OtherBullet", {0, 1, 6});
    other.setTag("Bullet");
    deer = &Target("Deer", {0, 1, 15});
  });
  Fire({0, 1, 0}, {0, 0, 1});
  h->Frames(4);
  EXPECT_TRUE(shooter->strikes.empty());
  EXPECT_EQ(deer->strikes.size(), 1u);
  EXPECT_EQ(FPSInputController::firecount, 0);
}

TEST_F(BulletStrikeTest, MissAddsOneAndLogsAndTwoMissesRaiseTheUpgradePrompt) {
  Range([&] { Box("Tree", {0, 1, 12}, {1, 6, 1}); });
  Log::Clear();
  Fire({0, 1, 0}, {0, 0, 1});
  h->Frames(3);
  EXPECT_EQ(FPSInputController::firecount, 1) << "the tree, and nothing for the ground behind it";
  EXPECT_EQ(Log::Count("first called"), 1u);
  Fire({0, 1, 0}, {0, -0.2f, 1});
  h->Frames(3);
  EXPECT_EQ(FPSInputController::firecount, 2) << "enough for the HUD's upgrade prompt";
}

TEST_F(BulletStrikeTest, StoppingBulletStrikesNothingBehindWhatStoppedIt) {
  CountingHiter* deer = nullptr;
  CountingHiter* behind = nullptr;
  Range([&] {
    deer = &Target("Deer", {0, 1, 10});
    behind = &Target("Fawn", {0, 1, 14});
    Box("Tree", {0, 1, 17});
  });
  Fire({0, 1, 0}, {0, 0, 1});
  h->Frames(3);
  EXPECT_EQ(deer->strikes.size(), 1u);
  EXPECT_TRUE(behind->strikes.empty());
  EXPECT_EQ(FPSInputController::firecount, 0) << "the tree behind the deer is no miss";
}

TEST_F(BulletStrikeTest, WithoutDestroyWhenHitTheBulletPassesThroughToTheGround) {
  Range([&] {
    Box("Bush", {0, 1, 10});
    Box("Fence", {0, 1, 20});
  });
  Log::Clear();
  AS_Bullet& b = Fire({0, 1, 0}, Vector3{0, -0.02f, 1}.normalized(),
                      TestBullet([](AS_Bullet& t) { t.DestroyWhenHit = false; }));
  h->Frame();
  ASSERT_FALSE(b.hited);
  h->Frames(10);
  EXPECT_EQ(BulletsAlive(), 0) << "stopped by the ground";
  EXPECT_EQ(FPSInputController::firecount, 3) << "bush, fence and ground";
}

TEST_F(BulletStrikeTest, StrikeRayIsTwentyTimesTheClockWithAHalfUnitFloor) {
  struct Case {
    float timeScale;
    float reach;
  };
  for (Case c : {Case{1.0f, 20.0f}, Case{0.1f, 2.0f}, Case{0.01f, 0.5f}}) {
    for (float margin : {-0.05f, 0.05f}) {
      SCOPED_TRACE(testing::Message() << c.timeScale << " margin " << margin);
      h.reset();
      CountingHiter* deer = nullptr;
      const float face = c.reach + margin;
      Range([&] { deer = &Target("Deer", {0, 1, face + 0.5f}); }, 7, false);
      Time::setTimeScale(c.timeScale);
      // A bullet held still: only the reach of its ray decides.
      Fire({0, 1, 0}, {0, 0, 1}, TestBullet([](AS_Bullet& t) {
        t.ForceShoot = 0;
        t.FirstRaylength = 0;
      }));
      PrefsStore::SetInt("Gun", 0);
      h->Frame();
      EXPECT_EQ(deer->strikes.size(), margin < 0 ? 1u : 0u);
    }
  }
}

TEST_F(BulletStrikeTest, FastestBulletNeverSlipsThroughAnAnimalOrTheGroundBetweenFrames) {
  struct Case {
    double frameSeconds;
  };
  for (Case c : {Case{1.0 / 60}, Case{1.0 / 20}}) {
    SCOPED_TRACE(1 / c.frameSeconds);
    class PacedDevice : public NullDevice {
     public:
      explicit PacedDevice(double s) : seconds_(s) {}
      double FrameSeconds() override { return seconds_; }

     private:
      double seconds_;
    };
    // A thin animal at every distance a frame's flight could skip, and the ground falling away.
    for (float distance : {25.0f, 40.0f, 57.0f, 90.0f, 133.0f}) {
      SCOPED_TRACE(distance);
      h.reset();
      h.emplace(std::make_unique<PacedDevice>(c.frameSeconds));
      CountingHiter* rabbit = nullptr;
      Range([&] { rabbit = &Target("Rabbit", {0, 1, distance}, {0.3f, 0.3f, 0.1f}); }, 7);
      Fire({0, 1, 0}, {0, 0, 1});
      h->Frames(30);
      EXPECT_EQ(rabbit->strikes.size(), 1u);
    }
    h.reset();
    FPSInputController::firecount = 0;
    h.emplace(std::make_unique<PacedDevice>(c.frameSeconds));
    Range(nullptr, 7);
    Fire({0, 30, 0}, Vector3{0, -0.1f, 1}.normalized());
    h->Frames(60);
    EXPECT_EQ(FPSInputController::firecount, 1) << "struck the ground, never passed under it";
  }
}
