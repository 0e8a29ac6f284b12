// The four-waypoint patrol of every ground controller that walks one: the order of the points,
// the length of each pause and its clip, measured on the clock as the animal walks the loop.
#include <array>
#include <memory>

#include "animals/AnimalFixture.h"
#include "animals/BoarController_Walk.h"
#include "animals/Bear_Controller_Snow.h"
#include "animals/LionController.h"
#include "animals/Rabbit_ControllerNew.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller.h"
#include "animals/Wolf_Controller_New.h"

namespace {

using namespace engine;
using content::Species;

// Walks each patrolling controller round a square of four points and times its stops. A PatrolCase
// attaches one controller through Attach, which hands back its patrol state; the test steps
// frames, reads the current leg and distance from that state, and records a Pause each time a leg
// ends after an arrival. The recorded list is then compared with the one Pauses built for the
// case. A separate test at the end stops game time in the middle of a pause.
struct Pause {
  int leg;  // 0 the first leg to the start point, then the stage number 1 to 4
  float seconds;
  std::string clip;
};

struct PatrolCase {
  // Also becomes the suffix of the generated test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  Species species;
  // Adds the controller to the animal and gives it the four points; returns its patrol.
  std::function<animals::PatrolState*(GameObject&, std::array<Transform*, 4>)> attach;
  // Its length also ends the walk, which stops once that many pauses have been recorded.
  std::vector<Pause> expected;
};

// Works for any controller with these field names, with no common base needed. The returned
// pointer points into the component and is good only while the animal exists.
template <class T>
animals::PatrolState* Attach(GameObject& animal, std::array<Transform*, 4> p, float speed) {
  auto& c = animal.AddComponent<T>();
  c.starttarget = p[0];
  c.target2 = p[1];
  c.target3 = p[2];
  c.target4 = p[3];
  c.myTransform = &animal.transform();
  c.moveSpeed = speed;
  return &c.patrol;
}

// Index i of both arrays belongs to leg i. With firstLeg false, entry 0 is ignored and four pauses
// remain, which is why the StagHeadShoot_Controller row can pass 0 and an empty clip there.
std::vector<Pause> Pauses(std::array<float, 5> s, std::array<const char*, 5> clips, bool firstLeg = true) {
  std::vector<Pause> out;
  const int legs[] = {0, 1, 2, 3, 4};
  for (int i = firstLeg ? 0 : 1; i < 5; ++i) out.push_back({legs[i], s[std::size_t(i)], clips[std::size_t(i)]});
  return out;
}

const std::array<const char*, 5> kGraze{"idle1", "idle2", "idle1", "idle2", "idle1"};
const std::array<const char*, 5> kWolf{"idleNormal", "howl", "idleNormal", "howl", "idleNormal"};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PatrolCase& c, std::ostream* os) { *os << c.name; }

class Patrol : public testsupport::AnimalFixture, public ::testing::WithParamInterface<PatrolCase> {};

TEST_P(Patrol, WalksTheLoopWithItsPausesAndClips) {
  const PatrolCase& c = GetParam();
  animals::PatrolState* patrol = nullptr;
  Transform* self = nullptr;
  Ground([&] {
    // A square of points 12 m apart; the animal starts 8 m short of the first.
    std::array<Transform*, 4> p{Point("start", {0, 0, 8}), Point("t2", {12, 0, 8}), Point("t3", {12, 0, 20}),
                                Point("t4", {0, 0, 20})};
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(c.species, "animal", {0, 0, 0}, 0);
    self = &a.root->transform();
    patrol = c.attach(*a.root, p);
  });
  std::vector<Pause> seen;
  // Matches no real leg, so the first frame only records where the patrol stands and adds no
  // pause.
  int leg = -1;
  float arrived = -1;
  std::string clip;
  // The cap is 90 s at 60 frames a second, 5400 frames. A patrol that gets stuck leaves the loop
  // there and fails on the number of pauses.
  for (int frame = 0; frame < 60 * 90 && seen.size() < c.expected.size(); ++frame) {
    Frame();
    // While the animal waits at the start point, starttar may already be false with number still
    // 0. Both states map to leg 0, so the first pause is not cut in two.
    const int now = patrol->starttar ? 0 : int(patrol->number);
    if (now != leg) {
      // Runs before leg is overwritten, so the pause is booked to the leg that just ended. A leg
      // that ends with no arrival seen adds nothing.
      if (arrived >= 0) seen.push_back({leg, Now() - arrived, clip});
      leg = now;
      arrived = -1;
      // Skips the arrival test for this frame, because distance may still be the one to the point
      // just left and would start the next pause too early.
      continue;
    }
    // Keeps the first frame within 3 of the point. The points lie 12 apart and the walk begins 8
    // away, so the animal cannot count as arrived at the next point while it stands at the last.
    if (arrived < 0 && patrol->distance < 3) arrived = Now();
    if (arrived >= 0) clip = std::string(ClipOf(self));
    // Between the points the animal walks on the ground.
    if (arrived < 0) {
      ASSERT_NEAR(self->position().y, 0, 1e-4f);
    }
  }
  // An assertion, because the loop below indexes the expected list by the recorded one.
  ASSERT_EQ(seen.size(), c.expected.size()) << c.name;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(std::string(c.name) + " pause " + std::to_string(i));
    EXPECT_EQ(seen[i].leg, c.expected[i].leg);
    // The stage moves on at the first frame the wait is over.
    EXPECT_GE(seen[i].seconds, c.expected[i].seconds - 1e-4f);
    // Allows one frame of lateness: a 2.8 s pause must measure between 2.7999 and about 2.8168 s.
    EXPECT_LT(seen[i].seconds, c.expected[i].seconds + 1.0f / 60 + 1e-4f);
    EXPECT_EQ(seen[i].clip, c.expected[i].clip);
  }
}

// Times and clips are listed in leg order. Stag_Controller_Snow, for example, waits one second
// longer at every point than Stag_Controller: 4, 3.8, 4, 3.8, 3 against 3, 2.8, 3, 2.8, 2.
INSTANTIATE_TEST_SUITE_P(
    EveryPatroller, Patrol,
    ::testing::Values(
        PatrolCase{"LionController", Species::Lion, [](GameObject& a, auto p) { return Attach<LionController>(a, p, 3); },
                   Pauses({3, 2.8f, 3, 2.8f, 2}, {"idle", "idle", "idle", "idle", "idle"})},
        PatrolCase{"Wolf_Controller", Species::Wolf, [](GameObject& a, auto p) { return Attach<Wolf_Controller>(a, p, 3); },
                   Pauses({3, 2.8f, 3, 2.8f, 2}, kWolf)},
        PatrolCase{"Bear_Controller_Snow", Species::Bear,
                   [](GameObject& a, auto p) { return Attach<Bear_Controller_Snow>(a, p, 2); },
                   Pauses({2, 2.5f, 2, 2.5f, 2}, {"idle4Legs", "idle4Legs", "idle4Legs", "idle4Legs", "idle4Legs"})},
        PatrolCase{"Stag_Controller", Species::Stag, [](GameObject& a, auto p) { return Attach<Stag_Controller>(a, p, 3); },
                   Pauses({3, 2.8f, 3, 2.8f, 2}, kGraze)},
        PatrolCase{"Stag_Controller_Snow", Species::Stag,
                   [](GameObject& a, auto p) { return Attach<Stag_Controller_Snow>(a, p, 3); },
                   Pauses({4, 3.8f, 4, 3.8f, 3}, kGraze)},
        PatrolCase{"StagController_Walking", Species::Stag,
                   [](GameObject& a, auto p) { return Attach<StagController_Walking>(a, p, 3); },
                   Pauses({3, 2.8f, 3, 2.8f, 2}, kGraze)},
        PatrolCase{"StagHeadShoot_Controller", Species::Stag,
                   [](GameObject& a, auto p) { return Attach<StagHeadShoot_Controller>(a, p, 3); },
                   Pauses({0, 3.8f, 4, 3.8f, 3}, {"", "idle2", "idle1", "idle2", "idle1"}, false)},
        PatrolCase{"Wolf_Controller_New", Species::Wolf,
                   [](GameObject& a, auto p) { return Attach<Wolf_Controller_New>(a, p, 3); },
                   Pauses({3, 2.8f, 3, 2.8f, 2}, kWolf)},
        PatrolCase{"Rabbit_ControllerNew", Species::Rabbit,
                   [](GameObject& a, auto p) { return Attach<Rabbit_ControllerNew>(a, p, 3); },
                   Pauses({2, 2, 2, 2.8f, 2}, kGraze)},
        PatrolCase{"BoarController_Walk", Species::Boar,
                   [](GameObject& a, auto p) { return Attach<BoarController_Walk>(a, p, 3); },
                   Pauses({3, 2.8f, 3, 2.8f, 2}, kGraze)}),
    [](const auto& c) { return std::string(c.param.name); });

// A pause stretches by the time the game stood still in it.
using PatrolClock = testsupport::AnimalFixture;

TEST_F(PatrolClock, PauseHeldWhileTheGameStandsStill) {
  LionController* lion = nullptr;
  Ground([&] {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Lion, "lion", {0, 0, 0}, 0);
    lion = &a.root->AddComponent<LionController>();
    lion->myTransform = &a.root->transform();
    // Only 1 unit away, so the first frame already counts as the arrival and the 3 s pause starts
    // at once.
    lion->starttarget = Point("start", {0, 0, 1});
    lion->target2 = Point("t2", {0, 0, 30});
    lion->target3 = Point("t3", {30, 0, 30});
    lion->target4 = Point("t4", {30, 0, 0});
  });
  Frame();
  ASSERT_FALSE(lion->patrol.starttar);
  Seconds(1);
  Time::setTimeScale(0);
  // These frames run with game time stopped. If they counted, the pause would be over before time
  // starts again.
  Seconds(5);
  Time::setTimeScale(1);
  // Game time in the pause is now 1 + 1.9 = 2.9 s, just short of 3. The further 0.2 s makes 3.1
  // and moves the patrol to stage 1.
  Seconds(1.9f);
  EXPECT_EQ(lion->patrol.number, 0);
  Seconds(0.2f);
  EXPECT_EQ(lion->patrol.number, 1);
}

}  // namespace
