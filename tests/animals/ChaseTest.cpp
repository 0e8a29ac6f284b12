// The alert, the chase and the strike of the stalking predators and the bears, and the player's
// health they wear down: who is alerted by which shot, when the chase starts, the distances at
// which they run and strike (just below, at and just above each), and the failure at no health.
#include "animals/AnimalFixture.h"
#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"
#include "animals/Bear_Controller_Snow.h"
#include "animals/LionController.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller.h"

namespace {

using namespace engine;
using content::Species;

class Chase : public testsupport::AnimalFixture {
 protected:
  // A stalker whose waypoints are far off, so it walks until alerted.
  template <class T>
  T& Stalker(Species species, Vector3 at = {0, 0, 0}) {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(species, "animal", at, 0);
    auto& c = a.root->AddComponent<T>();
    c.myTransform = &a.root->transform();
    c.starttarget = Point("start", {0, 0, 100});
    c.target2 = Point("t2", {100, 0, 100});
    c.target3 = Point("t3", {100, 0, 0});
    c.target4 = Point("t4", {0, 0, -100});
    c.player = player_;
    c.moveSpeed = 2;
    c.runSpeed = 5;
    return c;
  }
};

struct AlertCase {
  const char* name;
  float playerDistance;
  bool alerted;
  float delay;  // seconds to the chase flag
};

// Every stalker: alerted by the first shot (within its range), the chase flag after its delay.
TEST_F(Chase, ShotAlertsEachStalkerAfterItsDelayWithinItsRange) {
  const AlertCase cases[] = {
      {"LionController", 500, true, 2}, {"Wolf_Controller", 500, true, 3},     {"Bear_Controller_Snow", 49.5f, true, 2},
      {"Bear_Controller_Snow", 50.5f, false, 2}, {"Stag_Controller", 500, true, 3}, {"Stag_Controller_Snow", 24.5f, true, 4},
      {"Stag_Controller_Snow", 25.5f, false, 4},
  };
  for (const AlertCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.playerDistance));
    testsupport::ResetAnimalStatics();
    animals::StalkingAnimal* s = nullptr;
    const std::string name = c.name;
    Ground([&] {
      if (name == "LionController") s = &Stalker<LionController>(Species::Lion);
      if (name == "Wolf_Controller") s = &Stalker<Wolf_Controller>(Species::Wolf);
      if (name == "Bear_Controller_Snow") s = &Stalker<Bear_Controller_Snow>(Species::Bear);
      if (name == "Stag_Controller") s = &Stalker<Stag_Controller>(Species::Stag);
      if (name == "Stag_Controller_Snow") s = &Stalker<Stag_Controller_Snow>(Species::Stag);
    }, 0, {c.playerDistance, 0, 0});
    Seconds(1);
    auto flag = [&] { return s->rules().flees || s->rules().runFlag ? s->runmode : s->attackmode; };
    EXPECT_FALSE(s->bulletfire) << "nothing happens before a shot";
    FPSInputController::firestatus = true;
    Frame();
    const float shot = Now();
    EXPECT_EQ(s->bulletfire, c.alerted);
    const bool chased = RunUntil(flag, c.delay + 1);
    EXPECT_EQ(chased, c.alerted);
    if (c.alerted) {
      EXPECT_NEAR(Now() - shot, c.delay, 1.5f / 60);
    }
  }
}

TEST_F(Chase, SnowStagPatrolsThroughItsLookAndTheLionStandsStill) {
  Stag_Controller_Snow* stag = nullptr;
  LionController* lion = nullptr;
  Ground([&] {
    stag = &Stalker<Stag_Controller_Snow>(Species::Stag);
    lion = &Stalker<LionController>(Species::Lion, {10, 0, 0});
  }, 0, {5, 0, -5});
  Seconds(0.5f);
  FPSInputController::firestatus = true;
  Frame();
  const Vector3 stagAt = stag->transform().position(), lionAt = lion->transform().position();
  Seconds(1);
  EXPECT_GT(Vector3::Distance(stag->transform().position(), stagAt), 1.5f);
  EXPECT_LT(Vector3::Distance(lion->transform().position(), lionAt), 0.01f);
  EXPECT_EQ(ClipOf(&lion->transform()), "idle");
}

struct StrikeCase {
  const char* name;
  float distance;  // from the player, along the animal's heading
  float damage;    // per frame
  bool runs;
};

// The player stage of each chaser: runs in and strikes, boundaries on either side.
TEST_F(Chase, ChasersStrikeOnlyWithinTheirReach) {
  const StrikeCase cases[] = {
      // The lion, attackdistance 3.5: runs while 3 or more away, claws closer than 3.5.
      {"LionController", 3.49f, 1, true}, {"LionController", 3.51f, 0, true}, {"LionController", 2.9f, 1, false},
      {"Wolf_Controller", 3.9f, 1, false}, {"Wolf_Controller", 4.01f, 0, true},
      {"Bear_Controller_Snow", 2.9f, 0.8f, false}, {"Bear_Controller_Snow", 3.01f, 0, true},
      {"BearEnemy1", 5.0f, 0.8f, false}, {"BearEnemy1", 5.01f, 0, true},
  };
  for (const StrikeCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.distance));
    testsupport::ResetAnimalStatics();
    Transform* self = nullptr;
    animals::StalkingAnimal* stalker = nullptr;
    const std::string name = c.name;
    Ground([&] {
      // The animal faces the player from `distance` along -z; every approach point is under it.
      const Vector3 at{0, 0, -c.distance};
      auto chaser = [&](animals::StalkingAnimal& s) {
        s.runSpeed = 6;
        self = &s.transform();
        stalker = &s;
      };
      if (name == "LionController") {
        auto& l = Stalker<LionController>(Species::Lion, at);
        l.attackpoint1 = l.attackpoint2 = Point("here", at);
        l.attackdistance = 3.5f;
        chaser(l);
      } else if (name == "Wolf_Controller") {
        auto& w = Stalker<Wolf_Controller>(Species::Wolf, at);
        Transform* here = Point("here", at);
        w.attackpoint1 = w.attackpoint2 = w.attackpoint3 = w.attackpoint4 = w.attackpoint5 = here;
        chaser(w);
      } else if (name == "Bear_Controller_Snow") {
        chaser(Stalker<Bear_Controller_Snow>(Species::Bear, at));
      } else {
        scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Bear, "bear", at, 0);
        auto& b = a.root->AddComponent<BearEnemy1>();
        b.Myself = &a.root->transform();
        b.myplayer = player_;
        b.runspeed = 6;
        self = &a.root->transform();
        Point("t", at, "target1");
        Point("t", at, "target2");
        Point("t", at, "target3");
      }
    }, 0, {0, 0, 0});
    // Its first frame readies it; then it is in the chase as if its look about were over.
    Frame();
    self->setPosition({0, 0, -c.distance});
    self->setRotation(Quaternion::identity());
    if (stalker) {
      stalker->bulletfire = true;
      (stalker->rules().runFlag ? stalker->runmode : stalker->attackmode) = true;
    }
    FPSInputController::firestatus = true;
    const Vector3 before = self->position();
    Frame();
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 100 - c.damage);
    EXPECT_EQ(Vector3::Distance(self->position(), before) > 1e-3f, c.runs);
  }
}

TEST_F(Chase, HealthEndsOneStrikeBelowZeroAndTheMissionFails) {
  struct Case {
    const char* name;
    float health, after;
  } cases[] = {{"bear at 0.5", 0.5f, -0.3f}, {"lion at 0", 0, -1}, {"lion below 0", -0.2f, -0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetAnimalStatics();
    const bool bear = std::string(c.name).starts_with("bear");
    animals::StalkingAnimal* s = nullptr;
    Ground([&] {
      GameObject::Create("Health").AddComponent<PlayerHealth>();
      if (bear) {
        s = &Stalker<Bear_Controller_Snow>(Species::Bear, {0, 0, -2});
      } else {
        auto& l = Stalker<LionController>(Species::Lion, {0, 0, -2});
        l.attackpoint1 = l.attackpoint2 = Point("here", {0, 0, -2});
        l.attackdistance = 3;
        s = &l;
      }
    }, 0, {0, 0, 0});
    Frame();  // PlayerHealth fills up on its first frame
    s->transform().setPosition({0, 0, -2});
    s->bulletfire = true;
    (bear ? s->runmode : s->attackmode) = true;
    PlayerHealth::playerhealth = c.health;
    FPSInputController::firestatus = true;
    Frame();
    EXPECT_NEAR(PlayerHealth::playerhealth, c.after, 1e-5f);
    Seconds(0.5f);
    EXPECT_NEAR(PlayerHealth::playerhealth, c.after, 1e-5f);
    EXPECT_TRUE(GUI_Controller::missionfailed);
    EXPECT_FALSE(GUI_Controller::missionsuccess);
  }
}

class Bite : public testsupport::AnimalFixture {
 protected:
  BearEnemy* bear_ = nullptr;
  GameObject* body_ = nullptr;
  void Build() {
    Ground([&] {
      scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Bear, "bear", {0, 0, 30}, 180);
      bear_ = &a.root->AddComponent<BearEnemy>();
      bear_->Myself = &a.root->transform();
      bear_->myplayer = player_;
      body_ = a.root;
      for (const char* tag : {"target1", "target2", "target3"}) Point("w", {40, 0, 40}, tag);
      for (const char* tag : {"Attack1", "Attack2", "Attack3"}) Point("a", {0, 0, 20}, tag);
      Point("a5", {0, 0, 10}, "Attack5");
    }, 0, {0, 0, 0});
  }
};

TEST_F(Bite, BearEnemyChargesByItsPointsAndFreezesTheHuntTwoSecondsIntoItsBite) {
  Build();
  Seconds(1);
  EXPECT_FALSE(bear_->playertarget) << "before the first shot it wanders";
  FPSInputController::firestatus = true;
  ASSERT_TRUE(RunUntil([&] { return bear_->point == 2; }, 5)) << "at the first attack point";
  ASSERT_TRUE(RunUntil([&] { return bear_->playertarget; }, 5)) << "at Attack5";
  ASSERT_TRUE(RunUntil([&] { return ClipOf(&body_->transform()) == "2LegsBiteAttack"; }, 5));
  const float bite = Now();
  ASSERT_TRUE(RunUntil([] { return GUI_Controller::gameover; }, 3));
  EXPECT_NEAR(Now() - bite, 2, 2.0f / 60);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(GUI_Controller::missionfailed) << "the hunt just stands still";
  EXPECT_EQ(PlayerHealth::playerhealth, 100);
}

TEST_F(Bite, BearEnemyShotWithinTwoSecondsOfItsBiteLeavesTheHuntRunning) {
  Build();
  FPSInputController::firestatus = true;
  ASSERT_TRUE(RunUntil([&] { return ClipOf(&body_->transform()) == "2LegsBiteAttack"; }, 15));
  Seconds(1.5f);
  StrikeBody(*body_);
  Seconds(2);
  EXPECT_FALSE(GUI_Controller::gameover);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(body_->tag(), "deadbody");
  EXPECT_EQ(ClipOf(&body_->transform()), "die");
  EXPECT_EQ(DragonCounter::killedanimals, 0) << "its kill is counted nowhere";
}

}  // namespace
