// The scene effects: the dark zone's fades, a spawned effect's light, lifetime and follow-up, the
// emission ramp, and timed removal.
#include <gtest/gtest.h>

#include <memory>

#include "effects/AtmoXfade.h"
#include "effects/ParticleSetting.h"
#include "effects/destroyThisTimed.h"
#include "effects/rampDownParticle.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// Each Build call makes a new scene, so one test can run several zones in turn, and the pointers
// below then refer to the newest one. Call Build first, then Enter or Leave, then Seconds: the
// frame that closes Build lets the zone set its starting look before a test reads or changes it.
class DarkZone : public ::testing::Test {
 protected:
  // A zone at the origin, the sun at full, and a visitor with the given surface standing outside.
  void Build(std::shared_ptr<PhysicMaterial> surface, bool useFog = true) {
    eng.Scene([&, surface] {
      sky = std::make_shared<Material>();
      // A red of 0.9 is not the zone's bright tint, whose red is 0.5, so a test that reads the
      // bright tint back knows the zone wrote it.
      sky->SetColor("_Tint", {0.9f, 0.9f, 0.9f, 1});
      GameObject& sunObject = GameObject::Create("mainlight");
      sun = &sunObject.AddComponent<Light>();
      sun->intensity = 0.85f;
      RenderSettings::current().fogDensity = 0.004f;
      GameObject& zoneObject = GameObject::Create("DarkWood");
      auto& box = zoneObject.AddComponent<BoxCollider>();
      box.setSize({10, 10, 10});
      box.setIsTrigger(true);
      zone = &zoneObject.AddComponent<AtmoXfade>();
      zone->skyMat = sky;
      zone->dirLight = sun;
      zone->useRenderFog = useFog;
      visitor = &GameObject::Create("Visitor");
      visitor->transform().setPosition({40, 0, 0});
      // A kinematic body is not moved by gravity or contacts, so only Enter and Leave decide
      // whether the visitor overlaps the zone.
      visitor->AddComponent<Rigidbody>().setIsKinematic(true);
      auto& feet = visitor->AddComponent<SphereCollider>();
      feet.setRadius(0.3f);
      feet.material = surface;
    });
    eng.Frame();
  }
  // The box reaches 5 units each way from the origin, so x = 40 is well outside and 0 is its
  // centre. The move is a jump, and the two frames let the trigger report it before a test looks
  // at the state.
  void Enter() {
    visitor->transform().setPosition({0, 0, 0});
    eng.Frames(2);
  }
  void Leave() {
    visitor->transform().setPosition({40, 0, 0});
    eng.Frames(2);
  }
  // Counts 60 frames to a second and rounds to the nearest, so 2.5 s is 150 frames.
  void Seconds(float s) { eng.Frames(int(s * 60 + 0.5f)); }
  float Tint() const { return sky->GetColor("_Tint").r; }

  testsupport::HeadlessEngine eng;
  MaterialPtr sky;
  Light* sun = nullptr;
  AtmoXfade* zone = nullptr;
  GameObject* visitor = nullptr;
};

TEST_F(DarkZone, StartsBrightWithItsOwnFog) {
  Build(PhysicMaterial::Make("Player"));
  EXPECT_EQ(sky->GetColor("_Tint"), zone->skyBright);
  EXPECT_EQ(sun->color, zone->lightBright);
  EXPECT_TRUE(RenderSettings::current().fog);
  EXPECT_EQ(RenderSettings::current().fogColor, zone->fogBright);
  // 0.85 is what Build gave the sun, so the zone's idea of the current intensity starts from the
  // light itself.
  EXPECT_FLOAT_EQ(zone->curIntensity(), 0.85f);

  Build(PhysicMaterial::Make("Player"), false);
  EXPECT_FALSE(RenderSettings::current().fog);
}

TEST_F(DarkZone, OnlyAPlayerSurfaceFades) {
  const std::pair<const char*, std::shared_ptr<PhysicMaterial>> cases[] = {
      {"no surface", nullptr}, {"stone", PhysicMaterial::Make("Stone")}, {"player", PhysicMaterial::Make("Player")}};
  for (const auto& [what, surface] : cases) {
    SCOPED_TRACE(what);
    Build(surface);
    Enter();
    // Twenty seconds of fading takes the sun from 0.85 to below 0.8, so a light still above 0.8
    // means no fade ran.
    Seconds(20);
    // The null test comes first because the first case has no surface to ask for a name.
    const bool player = surface && surface->name == "Player";
    EXPECT_EQ(zone->fadeState, player ? FadeState::FadeDark : FadeState::FadeBright);
    EXPECT_EQ(sun->intensity < 0.8f, player) << sun->intensity;
  }
}

TEST_F(DarkZone, DarkensSlowlyAtFirstThenQuicklyAndStopsAtTheDarkLimit) {
  Build(PhysicMaterial::Make("Player"));
  Enter();
  // Each step moves from where the light stands now by a growing share, so most of the change
  // comes after the first seconds.
  Seconds(2);
  // The bounds pin the curve: from 0.85 the first two seconds may take less than 0.1, while the
  // next two must take more than 0.1. A linear fade could not pass both.
  const float early = sun->intensity, earlyTint = Tint();
  EXPECT_LT(early, 0.85f);
  EXPECT_GT(early, 0.75f) << "slow at first";
  Seconds(2);
  EXPECT_LT(sun->intensity, early - 0.1f) << "quicker later";
  EXPECT_LT(Tint(), earlyTint);
  Seconds(80);  // past the 80 s over which the share grows to the whole
  EXPECT_NEAR(sun->intensity, zone->minLightIntensity, 1e-4f);
  EXPECT_NEAR(Tint(), 0.0f, 1e-3f);
  EXPECT_NEAR(RenderSettings::current().fogDensity, zone->maxFog, 1e-5f);
  EXPECT_NEAR(RenderSettings::current().fogColor.r, 0.0f, 1e-3f);
  // The routine ends by itself at the limit instead of running on with nothing to change.
  EXPECT_EQ(zone->routineCount(), 0u);
}

TEST_F(DarkZone, LeavingMidFadeBrightensFromWhereItStands) {
  Build(PhysicMaterial::Make("Player"));
  Enter();
  Seconds(3);
  const float dimmed = sun->intensity;
  // The turn has to come with the light between its limits, or a jump to either end could not be
  // told from a smooth change of direction.
  ASSERT_LT(dimmed, 0.8f);
  ASSERT_GT(dimmed, 0.3f);
  Leave();
  EXPECT_EQ(zone->fadeState, FadeState::FadeBright);
  EXPECT_NEAR(sun->intensity, dimmed, 0.01f) << "no jump";
  Seconds(1);
  // Both fades may be alive just after the turn. If the dark one lived on, the two would pull the
  // light in opposite directions.
  EXPECT_EQ(zone->routineCount(), 1u) << "the dark fade ended at its next step";
  Seconds(85);
  EXPECT_NEAR(sun->intensity, zone->maxLightIntensity, 1e-4f);
  EXPECT_NEAR(Tint(), 0.5f, 1e-3f);
  EXPECT_NEAR(RenderSettings::current().fogDensity, zone->minFog, 1e-5f);
}

// Two cases in which nothing may move. With the sun already at 0.15, entering leaves the sky at
// its bright 0.5 as well, so the light's level holds back the whole fade and not just its own
// part.
TEST_F(DarkZone, ALightAlreadyDarkAndAPausedGameStayAsTheyAre) {
  Build(PhysicMaterial::Make("Player"));
  sun->intensity = 0.15f;
  Enter();
  Seconds(5);
  EXPECT_NEAR(sun->intensity, 0.15f, 1e-4f);
  EXPECT_NEAR(Tint(), 0.5f, 1e-3f);

  Build(PhysicMaterial::Make("Player"));
  Enter();
  Seconds(2.5f);
  const float at = sun->intensity, tint = Tint();
  Time::setTimeScale(0);
  // Ten seconds' worth of frames at time scale 0. The values are compared exactly, since even a
  // tiny step per frame would show that the fade counts frames and not scaled time.
  eng.Frames(600);
  EXPECT_EQ(sun->intensity, at);
  EXPECT_EQ(Tint(), tint);
  Time::setTimeScale(1);
  Seconds(1);
  EXPECT_LT(sun->intensity, at);
}

// A spawned effect with its light, its lifetime and what it leaves behind.
TEST(ParticleSettingEffect, DimsItsLightAndLeavesItsFollowUpAfterItsLifetime) {
  testsupport::HeadlessEngine eng;
  ParticleSetting* setting = nullptr;
  Light* flash = nullptr;
  eng.Scene([&] {
    GameObject& fx = GameObject::Create("Flash");
    fx.transform().setPosition({1, 2, 3});
    fx.transform().setEulerAngles({0, 90, 0});
    flash = &fx.AddComponent<Light>();
    flash->intensity = 1;
    setting = &fx.AddComponent<ParticleSetting>();
    // The offset is added to the position once, at the start: (1, 2, 3) becomes (1, 3, 3). It lies
    // along the axis of the 90 degree turn, so the turn cannot alter it.
    setting->PositionOffset = {0, 1, 0};
    setting->SpawnEnd = Prefab{"Smoke", [](GameObject&) {}};
  });
  eng.Frame();
  GameObject* fx = GameObject::Find("Flash");
  EXPECT_EQ(fx->transform().position(), (Vector3{1, 3, 3}));
  eng.Frames(29);  // half a second
  // Thirty frames have run with the one above, and the light has lost a quarter of its 1.0 in that
  // half second.
  EXPECT_NEAR(flash->intensity, 0.75f, 0.01f);
  eng.Frames(29);
  EXPECT_NE(GameObject::Find("Flash"), nullptr);
  // The effect is still there after 1 + 29 + 29 = 59 frames and gone after 63, which puts its
  // lifetime at about one second. The light pointer must not be used from here on, as its object
  // is gone.
  eng.Frames(4);  // a little over a second
  EXPECT_EQ(GameObject::Find("Flash"), nullptr);
  // The follow-up carries the clone suffix, and destroyed objects are skipped because the list may
  // still hold them. It must stand where the effect stood, offset and turn included.
  std::vector<GameObject*> smoke;
  for (const auto& o : eng->objects())
    if (o->name() == "Smoke(Clone)" && !o->destroyed()) smoke.push_back(o.get());
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_EQ(smoke[0]->transform().position(), (Vector3{1, 3, 3}));
  EXPECT_NEAR(smoke[0]->transform().eulerAngles().y, 90, 1e-3f);
}

TEST(ParticleSettingEffect, RandomTurnsDifferAndStayRotations) {
  testsupport::HeadlessEngine eng;
  eng.Scene([] {
    for (const char* name : {"A", "B"}) {
      GameObject& fx = GameObject::Create(name);
      fx.AddComponent<ParticleSetting>().RandomRotation = true;
    }
  });
  eng.Frame();
  const Quaternion a = GameObject::Find("A")->transform().rotation();
  const Quaternion b = GameObject::Find("B")->transform().rotation();
  EXPECT_FALSE(a == Quaternion::identity());
  EXPECT_FALSE(a == b);
  // The dot product of a rotation with itself is its squared length, which must stay 1 or the
  // object would be distorted.
  EXPECT_NEAR(Quaternion::Dot(a, a), 1.0f, 1e-5f);
}

TEST(RampDownParticleEffect, StartsLateEmitsFullyThenRampsToNothing) {
  struct Case {
    float delay, plus, ramp;
    float offUntil, fullUntil, zeroAt;  // seconds
  };
  // The last three numbers follow from the first three: emission starts at delay, stays full until
  // delay + plus and reaches zero a ramp later. For 2, 1, 1 that gives 2, 3 and 4 seconds.
  const Case cases[] = {
      {0, 0, 1, 0, 0, 1},
      {2, 1, 1, 2, 3, 4},
      {0.5f, 0, 3, 0.5f, 0.5f, 3.5f},  // a long ramp never emits above the emitter's rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    testsupport::HeadlessEngine eng;
    ParticleEmitter* emitter = nullptr;
    eng.Scene([&] {
      GameObject& dust = GameObject::Create("Dust");
      emitter = &dust.AddComponent<ParticleEmitter>();
      emitter->minEmission = 40;
      emitter->maxEmission = 60;
      auto& ramp = dust.AddComponent<rampDownParticle>();
      ramp.delayTime = c.delay;
      ramp.delayPlusTime = c.plus;
      ramp.rampDownTime = c.ramp;
    });
    float maxSeen = 0;
    // Runs half a second past the zero point, to see that the rate stays at zero.
    for (int frame = 1; frame <= int((c.zeroAt + 0.5f) * 60); ++frame) {
      eng.Frame();
      const float t = float(frame) / 60;
      maxSeen = std::max(maxSeen, emitter->maxEmission);
      // The margins of 0.02 s, just over one frame, and 0.05 s, three frames, keep the checks off
      // the frame on which a phase changes.
      if (t < c.offUntil - 0.02f) {
        EXPECT_FALSE(emitter->emit) << t;
      }
      if (t > c.offUntil + 0.02f) {
        EXPECT_TRUE(emitter->emit) << t;
      }
      if (t < c.fullUntil - 0.02f) {
        // This also covers the time before emission starts: the emitter is held back by its emit
        // switch, with its rate untouched.
        EXPECT_EQ(emitter->maxEmission, 60) << t;
      }
      if (t > c.fullUntil + 0.05f && t < c.zeroAt - 0.05f) {
        EXPECT_LT(emitter->maxEmission, 60) << t;
        EXPECT_GT(emitter->maxEmission, 0) << t;
        // Both rates shrink by the same factor, so their ratio stays at 40 to 60 all through the
        // ramp.
        EXPECT_NEAR(emitter->minEmission / emitter->maxEmission, 40.0f / 60, 1e-4f);
      }
      // At the end only the rate is zero; the check above still finds the emit switch on.
      if (t > c.zeroAt + 0.05f) {
        EXPECT_EQ(emitter->maxEmission, 0) << t;
      }
    }
    EXPECT_LE(maxSeen, 60);
  }
}

TEST(RampDownParticleEffect, WithoutAnEmitterItSaysSoAndWaits) {
  testsupport::HeadlessEngine eng;
  eng.Scene([] { GameObject::Create("Bare").AddComponent<rampDownParticle>(); });
  eng.Frames(3);
  // Three frames and a single message: the lack is reported once, not on every frame.
  EXPECT_EQ(Log::Count("'Bare' has no particle emitter to ramp down"), 1u);
}

TEST(DestroyThisTimedEffect, RemovesItsObjectAfterItsTimeOfScaledClock) {
  testsupport::HeadlessEngine eng;
  eng.Scene([] { GameObject::Create("Smoke").AddComponent<destroyThisTimed>().destroyTime = 2; });
  eng.Frames(60);
  Time::setTimeScale(0);
  eng.Frames(300);
  EXPECT_NE(GameObject::Find("Smoke"), nullptr) << "the clock stands still";
  Time::setTimeScale(1);
  // Frames at scale 0 do not count, so 60 + 55 frames make 1.92 s, just short of the 2 s, and the
  // next ten bring it to 2.08 s.
  eng.Frames(55);
  EXPECT_NE(GameObject::Find("Smoke"), nullptr);
  eng.Frames(10);
  EXPECT_EQ(GameObject::Find("Smoke"), nullptr);
}

}  // namespace
