// A bullet's flight and strike: the rifle table, what counts as a strike (the player and the
// bullet's own kind are passed through), a receiver told once, a miss counted once, a bullet
// that stops at its first strike or passes through to the ground, the strike ray's reach with the
// clock, and no bullet slipping through an animal or the ground between two frames.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/ShotFixture.h"
#include "platform/core/Log.h"

using namespace engine;
using testsupport::CountingHiter;
using testsupport::PooledTestBullet;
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

// Bullets and strike effects taken again from their pools strike exactly as new ones: a volley
// into a small range (deer, a trunk, a stone, the ground, the sky) gives the same strikes, misses,
// log lines and effects, round after round, and a bullet changed for one flight (through-shooting)
// is back to its template's rules at its next.
TEST_F(BulletStrikeTest, PooledBulletsStrikeRoundAfterRoundAsNewOnesDo) {
  const Prefab dust = Prefab::Pooled("Dust", [](GameObject&) {});
  const Prefab blood = Prefab::Pooled("Blood", [](GameObject&) {});
  std::vector<CountingHiter*> deer;
  Range([&] {
    for (float x : {-6.0f, 0.0f, 6.0f}) {
      deer.push_back(&Target("Deer", {x, 1, 30}, {0.6f, 1.2f, 1.6f}));
      deer.back()->ParticleHit = blood;
    }
    Box("Trunk", {-3, 2, 20}, {0.5f, 4, 0.5f});
    Box("Stone", {3, 0.4f, 15}, {1, 0.8f, 1});
  }, 5);
  const Prefab bullet = PooledTestBullet([dust](AS_Bullet& b) { b.ParticleHit = dust; });
  // Aimed from the stand: each deer, the trunk, the stone, the ground, and high over everything.
  const Vector3 from{0, 1.2f, 0};
  const std::vector<Vector3> aims{{-6, 1, 30}, {0, 1, 30}, {6, 1, 30}, {-3, 1.5f, 20},
                                  {3, 0.5f, 15}, {1, 0, 10},  {0, 40, 200}};
  struct Strike {
    std::string what;
    Vector3 point;
    bool operator==(const Strike& o) const { return what == o.what && Vector3::Distance(point, o.point) < 1e-4f; }
  };
  struct Round {
    std::vector<Strike> strikes;  // receivers, then the effects left, in order of appearance
    int misses;
    std::size_t logged;
  };
  auto volley = [&](bool throughStone) {
    for (CountingHiter* d : deer) d->strikes.clear();
    FPSInputController::firecount = 0;
    Log::Clear();
    std::set<std::uint64_t> before;
    for (const auto& obj : h->engine().objects()) before.insert(obj->id());
    for (std::size_t i = 0; i < aims.size(); ++i) {
      AS_Bullet& b = Fire(from, aims[i] - from, bullet);
      if (throughStone && i == 4) b.DestroyWhenHit = false;
    }
    h->Frames(4 * 60);
    Round r;
    for (CountingHiter* d : deer)
      for (const auto& s : d->strikes) r.strikes.push_back({d->gameObject().name(), s.point});
    for (const auto& obj : h->engine().objects())
      if (!before.contains(obj->id())) r.strikes.push_back({obj->name(), obj->transform().position()});
    r.misses = FPSInputController::firecount;
    r.logged = Log::Count("first called");
    EXPECT_EQ(BulletsAlive(), 0);
    return r;
  };
  const Round first = volley(false);
  // Three deer struck on their near faces; the trunk, the stone and the ground are misses.
  ASSERT_EQ(first.strikes.size(), 3u + 3u + 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(first.strikes[std::size_t(i)].point.z, 29.2f, 1e-3f);
  EXPECT_EQ(first.misses, 3);
  EXPECT_EQ(first.logged, 3u);
  // Effects live 5 s: the next round takes them back with the bullets.
  h->Frames(2 * 60);
  EXPECT_GE(h->engine().pooledWaiting(), aims.size() + 6);
  for (int round = 2; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const Round again = volley(false);
    EXPECT_EQ(again.strikes, first.strikes);
    EXPECT_EQ(again.misses, first.misses);
    EXPECT_EQ(again.logged, first.logged);
    h->Frames(2 * 60);
  }
  // Through-shooting for one flight: the stone's bullet flies on into the ground behind it.
  const Round through = volley(true);
  EXPECT_EQ(through.misses, first.misses + 1);
  h->Frames(2 * 60);
  const Round after = volley(false);
  EXPECT_EQ(after.strikes, first.strikes);
  EXPECT_EQ(after.misses, first.misses);
}

// The look-ahead finds the nearest thing within its 40 units of the bullet, past the strike ray's
// 20: a deer there becomes the camera's target with its focus on the near face, a tree there
// ends the search with no target, a "Player" collider in front hides what is behind it, and
// nothing is found beyond its reach; alike for a bullet held still and one flying slowly.
TEST_F(BulletStrikeTest, LookAheadFindsTheNearestThingPastTheStrikeRay) {
  struct Case {
    const char* what;
    float deerAt;        // 0: no deer
    float blockerAt;     // 0: nothing in front of it
    const char* blockerTag;
    bool looked;         // cameraLook
    bool targeted;
  };
  const Case cases[] = {
      {"deer in reach", 30, 0, "", true, true},
      {"deer out of reach", 46, 0, "", false, false},
      {"tree before the deer", 34, 28, "Untagged", true, false},
      {"player before the deer", 34, 28, "Player", false, false},
  };
  for (float speed : {0.0f, 60.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << speed << " m/s");
      h.reset();
      CountingHiter* deer = nullptr;
      Range([&] {
        if (c.deerAt > 0) deer = &Target("Deer", {0, 1, c.deerAt + 0.5f});
        if (c.blockerAt > 0) Box("Blocker", {0, 1, c.blockerAt}).setTag(c.blockerTag);
      }, 0, false);
      AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1}, TestBullet([speed](AS_Bullet& t) {
        t.ForceShoot = speed * testsupport::kBulletMass / AS_Bullet::kPushSeconds;
        t.FirstRaylength = 0;
      }));
      h->Frames(2);
      EXPECT_EQ(b.cameraLook, c.looked);
      EXPECT_EQ(b.targetLookat.get(), c.targeted ? &deer->gameObject() : nullptr);
      if (c.targeted) {
        EXPECT_NEAR(Vector3::Distance(deer->PositionFocusOffset, {0, 0, -0.5f}), 0, 1e-3f);
        EXPECT_TRUE(deer->strikes.empty()) << "seen, not struck";
      }
    }
  }
}

// A new bullet's first look-ahead reads the hits of its first strike ray: every receiver past the
// strike ray and within the first reach is seen (the last one targeted), walls hide none, and a
// strike on the first frame leaves nothing looked for.
TEST_F(BulletStrikeTest, FirstLookAheadSeesEveryReceiverWithinItsReachUnlessTheFirstRayStrikes) {
  struct Case {
    const char* what;
    std::vector<float> deerAt;
    float wallAt;  // 0: none
    int seen;
    int targeted;  // index into deerAt, -1: none
  };
  const Case cases[] = {
      {"one deer far ahead", {60}, 0, 1, 0},
      {"two deer, the farther targeted", {60, 80}, 0, 2, 1},
      {"a wall before the deer", {60}, 50, 1, 0},
      {"a deer past the first reach", {150}, 0, 0, -1},
      {"a deer within the strike ray", {10, 60}, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.reset();
    std::vector<CountingHiter*> deer;
    Range([&] {
      for (float d : c.deerAt) deer.push_back(&Target("Deer", {0, 1, d + 0.5f}));
      if (c.wallAt > 0) Box("Wall", {0, 1, c.wallAt}, {4, 4, 0.2f});
    }, 0, false);
    const bool struckFirst = c.deerAt.front() < 20;
    AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1}, TestBullet([](AS_Bullet& t) {
      t.ForceShoot = 0;
      t.FirstRaylength = 100;
    }));
    h->Frames(1);
    if (struckFirst) {
      EXPECT_EQ(deer.front()->strikes.size(), 1u);
      EXPECT_EQ(deer.back()->PositionFocusOffset, Vector3::zero()) << "nothing looked for past the strike";
      continue;
    }
    EXPECT_EQ(b.targetcount, c.seen);
    EXPECT_EQ(b.targetLookat.get(), c.targeted >= 0 ? &deer[std::size_t(c.targeted)]->gameObject() : nullptr);
    for (CountingHiter* d : deer) EXPECT_TRUE(d->strikes.empty());
    if (c.targeted >= 0) {
      EXPECT_NEAR(Vector3::Distance(deer[std::size_t(c.targeted)]->PositionFocusOffset, {0, 0, -0.5f}), 0, 1e-3f);
    }
  }
}
