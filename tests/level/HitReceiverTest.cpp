// The hit-receiver base and the small objects beside it: the root object a receiver reports, the
// impact sound objects (one per strike, pitch with the clock, gone after 3 s), the shell that
// sounds and puffs on every landing, the practice target that stands up again, the crosshair.
#include <gtest/gtest.h>

#include "level/AS_SoundOnHit.h"
#include "level/Crosshair.h"
#include "level/DummyTarget.h"
#include "level/ShellDrop.h"
#include "level/ShotFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

using namespace engine;
using testsupport::ShotFixture;

namespace {

// Builds small scenes around strike receivers, a shell, a practice target and a crosshair, steps
// the engine and reads the outcome back. The callback given to Range creates the objects and keeps
// raw pointers to them; the test then acts on those, runs frames through h and checks the audio
// history, the live object counts or the draw list. Preferences and the time scale are static
// state, so a test sets them before the strike or frame they should affect.
AudioClip Clip(const char* name) {
  AudioClip c;
  c.name = name;
  c.samples.assign(4410, 0);
  return c;
}

// The pointers refer to entries inside the engine's audio history, so read them before more frames
// run or ClearHistory is called.
std::vector<const AudioCommand*> OneShots(Engine& e) {
  std::vector<const AudioCommand*> out;
  for (const auto& c : e.audio().history())
    if (c.op == AudioOp::PlayOneShot) out.push_back(&c);
  return out;
}

// A destroyed object may still be in the engine's list, so the flag is tested as well as the name.
int LiveNamed(Engine& e, std::string_view name) {
  int n = 0;
  for (const auto& o : e.objects())
    if (!o->destroyed() && o->name() == name) ++n;
  return n;
}

}  // namespace

using HitReceiverTest = ShotFixture;

TEST_F(HitReceiverTest, RootObjectIsTheReceiversOwnUnlessTheSceneGaveOne) {
  AS_BulletHiter* limb = nullptr;
  AS_BulletHiter* head = nullptr;
  GameObject* animal = nullptr;
  Range([&] {
    animal = &GameObject::Create("Stag");
    GameObject& leg = GameObject::Create("Leg", &animal->transform());
    limb = &leg.AddComponent<AS_BulletHiter>();
    GameObject& skull = GameObject::Create("Head", &animal->transform());
    head = &skull.AddComponent<AS_BulletHiter>();
    head->RootObject = animal;
  });
  // The leg is a child of the stag, yet its receiver reports the leg itself: the default does not
  // climb to the parent.
  EXPECT_EQ(limb->RootObject.get(), &limb->gameObject());
  EXPECT_EQ(head->RootObject.get(), animal);
}

TEST_F(HitReceiverTest, EachAddAudioPlaysItsOwnSoundAndIsGoneThreeSecondsLater) {
  static const AudioClip thud = Clip("thud");
  AS_BulletHiter* hiter = nullptr;
  Range([&] {
    hiter = &Box("Boar", {0, 1, 10}).AddComponent<AS_BulletHiter>();
    hiter->Sounds = {&thud};
  });
  h->Frame();
  // Drops anything played so far, so the two sounds counted below belong to the two strikes.
  h->engine().audio().ClearHistory();
  // Two strikes in one frame: two sounds, neither waiting for "FX".
  PrefsStore::SetInt("FX", 0);
  hiter->AddAudio({0, 1, 9.5f});
  hiter->AddAudio({0, 1.2f, 9.5f});
  EXPECT_EQ(LiveNamed(h->engine(), "SoundHit"), 2);
  h->Frame();
  const auto shots = OneShots(h->engine());
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->clip, &thud);
  EXPECT_NE(shots[0]->sourceId, shots[1]->sourceId);
  EXPECT_EQ(FindObjectOfType<AS_SoundOnHit>()->gameObject().transform().position(), (Vector3{0, 1, 9.5f}));
  // At 60 frames a second this makes 171 frames since the strikes, or 2.85 s; the 12 after it make
  // 183, or 3.05 s, so the two checks bracket the 3 s life.
  h->Frames(170);
  EXPECT_EQ(LiveNamed(h->engine(), "SoundHit"), 2) << "still there just before 3 s";
  h->Frames(12);
  EXPECT_EQ(LiveNamed(h->engine(), "SoundHit"), 0);
}

TEST_F(HitReceiverTest, ImpactSoundStartsAtHalfPitchInDeepSlowMotionThenFollowsTheClock) {
  static const AudioClip thud = Clip("thud");
  AS_BulletHiter* hiter = nullptr;
  Range([&] {
    hiter = &Box("Boar", {0, 1, 10}).AddComponent<AS_BulletHiter>();
    hiter->Sounds = {&thud};
  });
  Time::setTimeScale(0.2f);
  hiter->AddAudio({0, 1, 9.5f});
  h->Frame();
  auto* source = FindObjectOfType<AS_SoundOnHit>()->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr) << "the sound object brings its own source";
  // With the clock at 0.2 the one-shot still starts at 0.5; the source drops to 0.2 a frame later.
  EXPECT_FLOAT_EQ(OneShots(h->engine()).back()->pitch, 0.5f);
  h->Frame();
  EXPECT_FLOAT_EQ(source->pitch(), 0.2f);
}

TEST_F(HitReceiverTest, ReceiverWithoutSoundsMakesASilentSoundObject) {
  AS_BulletHiter* hiter = nullptr;
  Range([&] { hiter = &Box("Boar", {0, 1, 10}).AddComponent<AS_BulletHiter>(); });
  h->engine().audio().ClearHistory();
  hiter->AddAudio({0, 1, 9.5f});
  h->Frames(2);
  EXPECT_TRUE(OneShots(h->engine()).empty());
}

TEST_F(HitReceiverTest, ShellSoundsAndPuffsOnEveryBounceAndAnEmptyListOnlyPuffs) {
  static const AudioClip clink = Clip("clink");
  struct Case {
    bool withSounds;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.withSounds ? "with sounds" : "without sounds");
    // Ends the previous engine before the next case builds its own.
    h.reset();
    ShellDrop* shell = nullptr;
    Range([&] {
      GameObject& s = GameObject::Create("Shell");
      s.transform().setPosition({0, 1, 0});
      auto& shape = s.AddComponent<SphereCollider>();
      shape.setRadius(0.05f);
      auto& body = s.AddComponent<Rigidbody>();
      body.setMass(0.02f);
      shape.material = PhysicMaterial::Make("Brass", 0.6f);
      shell = &s.AddComponent<ShellDrop>();
      if (c.withSounds) shell->Sounds = {&clink};
      shell->ParticleHit = Prefab{"Puff", [](GameObject&) {}};
    });
    h->engine().audio().ClearHistory();
    int landings = 0;
    for (int i = 0; i < 180; ++i) {
      // A landing is counted as a frame in which the number of live puffs rises, so two landings
      // within one frame would count once.
      const int before = LiveNamed(h->engine(), "Puff(Clone)");
      h->Frame();
      if (LiveNamed(h->engine(), "Puff(Clone)") > before) ++landings;
    }
    EXPECT_GE(landings, 2) << "a bouncing shell lands more than once";
    // Live puffs can stand for landings here because the loop lasts 3 s and begins with the fall,
    // so the first puff has not yet expired.
    EXPECT_EQ(int(OneShots(h->engine()).size()), c.withSounds ? LiveNamed(h->engine(), "Puff(Clone)") : 0);
    // These 200 frames are about 3.3 s, longer than a puff lives, so a count of zero also shows
    // that the shell has stopped making new ones.
    h->Frames(200);
    EXPECT_EQ(LiveNamed(h->engine(), "Puff(Clone)"), 0) << "each puff goes 3 s after it came";
  }
}

TEST_F(HitReceiverTest, KnockedPracticeTargetStandsUpAfterFiveSecondsTimesTheClock) {
  struct Case {
    float timeScale;
    float standsAfter;  // game-clock seconds
  };
  // The wait is 5 s times the scale on the game clock: at 0.1 that is 0.5 game seconds, which
  // still takes 5 real seconds to pass.
  for (Case c : {Case{1.0f, 5.0f}, Case{0.1f, 0.5f}}) {
    SCOPED_TRACE(c.timeScale);
    h.reset();
    GameObject* board = nullptr;
    DummyTarget* dummy = nullptr;
    Range([&] {
      board = &GameObject::Create("Board");
      board->transform().setPosition({0, 1, 10});
      dummy = &GameObject::Create("Dummy").AddComponent<DummyTarget>();
      dummy->Target = board;
    });
    h->Frame();
    Time::setTimeScale(c.timeScale);
    board->transform().setRotation(Quaternion::Euler(80, 0, 0));
    board->transform().setPosition({0, 0.2f, 10.8f});
    h->Frame();
    ASSERT_TRUE(dummy->hited);
    // Both times are on the game clock. The limit of 10 in the loop makes a target that never
    // stands up fail the test instead of hanging it.
    const float knockedAt = dummy->timeTemp;
    while (dummy->hited && Time::time() < knockedAt + 10) h->Frame();
    EXPECT_FALSE(dummy->hited);
    EXPECT_NEAR(Time::time() - knockedAt, c.standsAfter, 0.05f);
    EXPECT_EQ(board->transform().position(), (Vector3{0, 1, 10}));
    EXPECT_LT(Quaternion::Angle(board->transform().rotation(), Quaternion::identity()), 0.01f);
  }
}

TEST_F(HitReceiverTest, CrosshairIsCentredOnTheRealScreenAtItsOwnSize) {
  // The crosshair is given a plain pointer to the image, so the image is static and outlives the
  // scene.
  static Texture image;
  image.name = "cross";
  image.width = 40;
  image.height = 30;
  Range([&] { GameObject::Create("Cross").AddComponent<Crosshair>().CrosshairImg = &image; }, 7, false);
  h->Frame();
  const DrawCommand* drawn = nullptr;
  for (const auto& cmd : h->engine().guiDrawList())
    if (cmd.name == "cross") drawn = &cmd;
  ASSERT_NE(drawn, nullptr);
  // Half the 40 x 30 image is taken from the centre of a 1024 x 768 screen, which is (512, 384).
  EXPECT_FLOAT_EQ(drawn->rect.x, 512 - 20);
  EXPECT_FLOAT_EQ(drawn->rect.y, 384 - 15);
  EXPECT_FLOAT_EQ(drawn->rect.width, 40);
  EXPECT_FLOAT_EQ(drawn->rect.height, 30);
  EXPECT_FLOAT_EQ(drawn->tint.a, 0.8f);
}
