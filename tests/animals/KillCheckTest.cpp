// From a recorded hit to a death: the name check (every animal of the struck name dies, each
// counted), the stags' head and body check with its labels and counters, the grazers and
// wanderers that never react, and the scene references an animal can be missing.
#include "animals/AnimalFixture.h"
#include "animals/BoarController_Idle.h"
#include "animals/LionController.h"
#include "animals/Rabbit_Controller.h"
#include "animals/Rabbit_Idle.h"
#include "animals/ShotLabel.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller_New.h"
#include "animals/Wolf_Idle.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefsStore.h"

namespace {

using namespace engine;
using content::Species;

// These tests turn a recorded strike into a death by stepping frames. Each one builds its animals
// inside the callback given to Ground, marks a hit with StrikeBody or StrikeHead, runs at least
// one more frame so the controllers can act on it, then reads death flags, tags, clips, labels and
// counters. The counters and the game-over and fire flags are static and shared by all animals in
// the process, so a test that loops over several cases calls ResetAnimalStatics before it builds
// each scene. The last tests cover animals that do not react to a shot or lack scene references.
class Kills : public testsupport::AnimalFixture {
 protected:
  // The game object owns the returned controller. Tests keep its address past the build callback,
  // so it is good only while that animal exists.
  BoarController_Idle& Boar(const std::string& name, Vector3 at) {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Boar, name, at, 0);
    return a.root->AddComponent<BoarController_Idle>();
  }
};

TEST_F(Kills, OneBodyHitKillsEveryAnimalOfThatNameEachCounted) {
  std::vector<BoarController_Idle*> boars;
  BoarController_Idle* other = nullptr;
  Ground([&] {
    // Three boars share one name at x 0, 4 and 8. The fourth is named "boar2", which begins with
    // "boar", so a check that compared only the start of the name would kill it too.
    for (int i = 0; i < 3; ++i) boars.push_back(&Boar("boar", {float(i) * 4, 0, 10}));
    other = &Boar("boar2", {20, 0, 10});
  });
  Seconds(1);
  EXPECT_EQ(ClipOf(&other->transform()), "idle1");
  // Only the middle boar is struck. The first and third can die only through the name they share
  // with it.
  StrikeBody(boars[1]->gameObject());
  Frame();
  for (BoarController_Idle* b : boars) {
    EXPECT_TRUE(b->death);
    EXPECT_EQ(b->gameObject().tag(), "deadbody");
    EXPECT_FALSE(b->GetComponent<Collider>()->enabled()) << "a dead boar stops no bullet";
  }
  EXPECT_EQ(DragonCounter::killedanimals, 3);
  EXPECT_FALSE(other->death);
  // Two more seconds of frames run over the same recorded hit. A check that ran again on a dead
  // boar would push the counter past 3.
  Seconds(2);
  EXPECT_EQ(ClipOf(&boars[0]->transform()), "death") << "it lies in its death pose";
  EXPECT_EQ(DragonCounter::killedanimals, 3) << "each dies once";
}

TEST_F(Kills, OnlyTheLastStruckNameCountsAndNothingDiesWhileTheHuntIsNotLive) {
  BoarController_Idle *a = nullptr, *b = nullptr;
  Ground([&] {
    a = &Boar("boarA", {0, 0, 10});
    b = &Boar("boarB", {5, 0, 10});
  });
  Frame();
  // The flag goes up before both strikes, so they are recorded while no death may follow. The
  // second strike replaces the name left by the first.
  GUI_Controller::gameover = true;
  StrikeBody(a->gameObject());
  StrikeBody(b->gameObject());
  Seconds(1);
  EXPECT_FALSE(a->death);
  EXPECT_FALSE(b->death);
  // No new strike is made here. The record has to last through the blocked second, and the first
  // live frame then kills boarB alone.
  GUI_Controller::gameover = false;
  Frame();
  EXPECT_FALSE(a->death);
  EXPECT_TRUE(b->death);
}

TEST_F(Kills, DeathSoundOnlyWithFxOn) {
  // The loop value is both the FX setting and the expected number of one-shot sounds: 0 gives
  // none, 1 gives exactly one.
  for (int fx : {0, 1}) {
    testsupport::ResetAnimalStatics();
    PrefsStore::SetInt("FX", fx);
    BoarController_Idle* boar = nullptr;
    // Declared outside the callback because the boar is given its address, and the clip must still
    // exist when the later frames play it.
    AudioClip sound;
    Ground([&] {
      boar = &Boar("boar", {0, 0, 10});
      boar->deathsound = &sound;
    });
    Frame();
    StrikeBody(boar->gameObject());
    Frame();
    EXPECT_EQ(boar->GetComponent<AudioSource>()->oneShotCount(), fx) << "FX " << fx;
  }
}

// The stag check: the head is tested first and, once struck, alone.
struct StagCase {
  const char* name;
  bool head, body;        // which receivers are struck this frame
  bool headNamedOther;    // the head record carries another stag's name
  // Counter values expected after the strike frame. No row expects both to rise, since a struck
  // head keeps the body from being counted.
  int headshoots, bodyshoots;
  // Null means the stag must survive. The test derives both the expected death flag and the
  // absence of a label from it.
  const char* label;
};

TEST_F(Kills, StagsDieByTheirOwnHeadOrBodyReceiverWithTheirLabel) {
  const StagCase cases[] = {
      {"head", true, false, false, 1, 0, "Head Shoot\n$50"},
      {"body", false, true, false, 0, 1, "Body Shoot\n$25"},
      {"head and body at once", true, true, false, 1, 0, "Head Shoot\n$50"},
      {"head of another name blocks the body", true, true, true, 0, 0, nullptr},
  };
  for (const StagCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetAnimalStatics();
    // Empties the log for each case, or the "head shoot" line of an earlier row would satisfy the
    // check in a later one.
    Log::Clear();
    StagController_Walking* stag = nullptr;
    scenes::HuntAnimal a;
    Ground([&] {
      a = scenes::BuildHuntAnimal(Species::Stag, "stag", {0, 0, 10}, 0);
      stag = &a.root->AddComponent<StagController_Walking>();
      stag->myTransform = &a.root->transform();
      stag->parts.bodyhit = a.root;
      stag->parts.headhit = a.headPart;
      stag->parts.labelobject = {"label", [](GameObject& o) { o.AddComponent<ShotLabel>(); }};
      Transform* here = Point("here", {0, 0, 10});
      // All four points lie where the stag stands, so its patrol is complete but gives it no
      // ground to cover during the test.
      stag->starttarget = stag->target2 = stag->target3 = stag->target4 = here;
    });
    Frame();
    if (c.head) StrikeHead(*a.headPart);
    // Has to come after StrikeHead: the head stays struck, but its record now names a stag that is
    // not this one. In the last row that alone keeps the body hit from killing.
    if (c.headNamedOther) a.head->headname = "stag2";
    if (c.body) StrikeBody(*a.root);
    Frame();
    EXPECT_EQ(DragonCounter::headshoots, c.headshoots);
    EXPECT_EQ(DragonCounter::bodyshoots, c.bodyshoots);
    EXPECT_EQ(DragonCounter::killedanimals, 0) << "stags count as head or body shots only";
    EXPECT_EQ(stag->death, c.label != nullptr);
    auto* label = FindObjectOfType<ShotLabel>();
    // Null on either side becomes "none", so a missing label can be compared as text. In the last
    // row both sides read "none".
    EXPECT_EQ(label ? label->text : std::string("none"), c.label ? c.label : "none");
    EXPECT_EQ(Log::Contains("head shoot"), c.head && !c.headNamedOther);
    if (c.label) {
      EXPECT_EQ(a.root->tag(), "deadbody");
      EXPECT_TRUE(a.root->GetComponent<Collider>()->enabled()) << "a dead stag keeps its colliders";
    }
    // Nothing changes on later frames; the label goes by itself.
    Seconds(2.5f);
    // The sum is enough to show that no second count came in. For the body row it stays 0 + 1
    // after 2.5 s, by which time the label must also have removed itself.
    EXPECT_EQ(DragonCounter::headshoots + DragonCounter::bodyshoots, c.headshoots + c.bodyshoots);
    EXPECT_EQ(FindObjectOfType<ShotLabel>(), nullptr);
  }
}

// The label text is compared whole, so the space before the line break matters: "Body Shoot \n$25"
// here against "Body Shoot\n$25" for the walking stag. This stag gets no waypoints, and its body
// check must work all the same.
TEST_F(Kills, SnowStagsCarryASpaceBeforeTheLineBreak) {
  Stag_Controller_Snow* stag = nullptr;
  scenes::HuntAnimal a;
  Ground([&] {
    a = scenes::BuildHuntAnimal(Species::Stag, "stag", {0, 0, 10}, 0);
    stag = &a.root->AddComponent<Stag_Controller_Snow>();
    stag->myTransform = &a.root->transform();
    stag->parts.bodyhit = a.root;
    stag->parts.headhit = a.headPart;
    stag->parts.labelobject = {"label", [](GameObject& o) { o.AddComponent<ShotLabel>(); }};
  });
  Frame();
  StrikeBody(*a.root);
  Frame();
  // An assertion, because the next line reads through the pointer.
  ASSERT_NE(FindObjectOfType<ShotLabel>(), nullptr);
  EXPECT_EQ(FindObjectOfType<ShotLabel>()->text, "Body Shoot \n$25");
  EXPECT_EQ(DragonCounter::bodyshoots, 1);
}

TEST_F(Kills, StagHeadShootControllerRestartsTimeLeftAtZero) {
  Ground([&] {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Stag, "stag", {0, 0, 10}, 0);
    a.root->AddComponent<StagHeadShoot_Controller>();
  });
  // Time is stopped only after the scene is built, so the restart must come from the frame that
  // follows and not from setup. The controller has none of its references filled in, and the
  // restart may not depend on them.
  Time::setTimeScale(0);
  Frame();
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Kills, GrazersStayPutAndTheRunningRabbitNeverMindsTheShot) {
  BoarController_Idle* boar = nullptr;
  Rabbit_Controller* rabbit = nullptr;
  Ground([&] {
    boar = &Boar("boar", {0, 0, 10});
    scenes::HuntAnimal r = scenes::BuildHuntAnimal(Species::Rabbit, "rabbit", {0, 0, 0}, 0);
    rabbit = &r.root->AddComponent<Rabbit_Controller>();
    rabbit->Myself = &r.root->transform();
    Point("p", {8, 0, 0}, "target1");
    Point("p", {8, 0, 8}, "target2");
    Point("p", {0, 0, 8}, "target3");
  }, 0.05f);
  // Taken before any frame has run. Only x and z are compared with it later, because the height
  // may change as the boar settles on the slope.
  const Vector3 boarAt = boar->transform().position();
  Seconds(2);
  // The shot comes two seconds in, when both animals are already in their clips, and four more
  // seconds give either of them time to react.
  FPSInputController::firestatus = true;
  Seconds(4);
  EXPECT_NEAR(boar->transform().position().x, boarAt.x, 1e-5f);
  EXPECT_NEAR(boar->transform().position().z, boarAt.z, 1e-5f);
  EXPECT_EQ(ClipOf(&boar->transform()), "idle1");
  EXPECT_EQ(ClipOf(&rabbit->transform()), "run");
  // On the slope both stand on the ground.
  for (Transform* t : {&boar->transform(), &rabbit->transform()})
    EXPECT_NEAR(t->position().y, Terrain::activeTerrain()->SampleHeight(t->position()), 1e-3f);
  // The wander points come from the game's generator, one to three each.
  for (int way : {rabbit->wander.way1, rabbit->wander.way2, rabbit->wander.way3}) {
    EXPECT_GE(way, 1);
    EXPECT_LE(way, 3);
  }
}

TEST_F(Kills, RabbitWithEqualWanderNumbersRunsToThatPointAndStaysRunning) {
  Rabbit_Controller* rabbit = nullptr;
  Ground([&] {
    scenes::HuntAnimal r = scenes::BuildHuntAnimal(Species::Rabbit, "rabbit", {0, 0, 0}, 0);
    rabbit = &r.root->AddComponent<Rabbit_Controller>();
    rabbit->Myself = &r.root->transform();
    rabbit->Speed = 4;
    // All three tags sit on one spot, so the target is the same whatever numbers are drawn. It is
    // about 8.5 units away, roughly 2.1 s at Speed 4 taken as units per second, well inside the 6
    // s run.
    for (const char* tag : {"target1", "target2", "target3"}) Point("p", {6, 0, 6}, tag);
  });
  Seconds(6);
  EXPECT_NEAR(rabbit->transform().position().x, 6, 1e-4f);
  EXPECT_NEAR(rabbit->transform().position().z, 6, 1e-4f);
  EXPECT_EQ(ClipOf(&rabbit->transform()), "run");
}

// Scene references left out: the animal stands idle with one warning that names it.
TEST_F(Kills, MissingReferencesLeaveTheAnimalIdleWithOneWarning) {
  struct Case {
    const char* name;
    // Receives the fixture so that a build without captures can still call Point, as the second
    // lion does.
    std::function<void(Kills&)> build;
    // Text the log must hold. It includes the animal's name in quotes, so a warning that does not
    // say which animal is meant fails.
    const char* warning;
  } cases[] = {
      {"lion without waypoints",
       [](Kills&) {
         scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Lion, "lonelion", {0, 0, 10}, 0);
         // The animated transform is set so that the waypoints are the reference found missing.
         a.root->AddComponent<LionController>().myTransform = &a.root->transform();
       },
       "'lonelion' has no patrol waypoints"},
      {"lion without attack points",
       [](Kills& k) {
         scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Lion, "lonelion", {0, 0, 10}, 0);
         auto& l = a.root->AddComponent<LionController>();
         l.myTransform = &a.root->transform();
         // With the waypoints filled in the patrol has what it needs, and the fire flag below
         // makes the lion look for its attack points instead.
         l.starttarget = l.target2 = l.target3 = l.target4 = k.Point("w", {0, 0, 10});
         FPSInputController::firestatus = true;
       },
       "'lonelion' has no attack points or player"},
      {"rabbit without tagged points",
       [](Kills&) {
         scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Rabbit, "lonerabbit", {0, 0, 10}, 0);
         a.root->AddComponent<Rabbit_Controller>().Myself = &a.root->transform();
       },
       "'lonerabbit' has no wander point"},
      {"stag without its head receiver",
       [](Kills&) {
         scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Stag, "lonestag", {0, 0, 10}, 0);
         auto& s = a.root->AddComponent<StagController_Walking>();
         s.myTransform = &a.root->transform();
         s.parts.bodyhit = a.root;
       },
       "'lonestag' is missing its head receiver"},
      {"walker without its animated transform",
       [](Kills&) {
         scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Wolf, "lonewolf", {0, 0, 10}, 0);
         a.root->AddComponent<Wolf_Controller_New>();
       },
       "'lonewolf' has no animated transform"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetAnimalStatics();
    Ground([&] { c.build(*this); });
    // Cleared after the build, so the one warning counted has to come from the running frames.
    Log::Clear();
    Seconds(5);
    // Five seconds are some 300 frames at 60 a second, so a warning repeated each frame would be
    // counted hundreds of times.
    EXPECT_EQ(Log::Count(c.warning), 1u);
  }
}

}  // namespace
