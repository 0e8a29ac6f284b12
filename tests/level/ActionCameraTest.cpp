// The action camera: the clock eased toward its target within bounds with the physics step in
// proportion, every camera and listener given back exactly as it was when an action ends, the
// preset choice (empty and short lists, the F key), the placements kept out of the ground, and
// the follow preset on a shot that finds a receiver ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "level/AS_ActionCamera.h"
#include "level/ActionPresets.h"
#include "level/HowTo.h"
#include "level/ShotFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/Engine.h"

using namespace engine;
using testsupport::CountingHiter;
using testsupport::ShotFixture;

namespace {

struct Rig {
  AS_ActionCamera* action = nullptr;
  Camera* view = nullptr;
  AudioListener* viewEars = nullptr;
  Camera* rifle = nullptr;    // on, no ears of its own
  Camera* spare = nullptr;    // off before any action
  AudioListener* spareEars = nullptr;  // on, though its camera is off
};

// A level's cameras: the view with its ears, the rifle camera, a spare one left off, and the
// action camera (camera and ears off) with `presets` presets of the follow kind.
Rig BuildCameras(int presets) {
  Rig r;
  GameObject& view = GameObject::Create("Main Camera");
  view.setTag("MainCamera");
  r.view = &view.AddComponent<Camera>();
  r.viewEars = &view.AddComponent<AudioListener>();
  r.rifle = &GameObject::Create("GunCamera").AddComponent<Camera>();
  GameObject& spare = GameObject::Create("Spare");
  r.spare = &spare.AddComponent<Camera>();
  r.spare->setEnabled(false);
  r.spareEars = &spare.AddComponent<AudioListener>();
  GameObject& cam = GameObject::Create("ActionCamera");
  cam.AddComponent<Camera>().setEnabled(false);
  cam.AddComponent<AudioListener>().setEnabled(false);
  r.action = &cam.AddComponent<AS_ActionCamera>();
  for (int i = 0; i < presets; ++i) r.action->ActionPresets.emplace_back(&cam.AddComponent<AP_BulletFollowPreset>());
  return r;
}

}  // namespace

class ActionCameraTest : public ShotFixture {
 protected:
  Rig rig;
  void Build(int presets = 4, std::function<void()> more = {}) {
    Range([&] {
      rig = BuildCameras(presets);
      if (more) more();
    });
    h->Frame();
  }
  Camera& Own() { return *rig.action->GetComponent<Camera>(); }
  AudioListener& OwnEars() { return *rig.action->GetComponent<AudioListener>(); }
};

TEST_F(ActionCameraTest, ClockEasesTowardItsTargetAndThePhysicsStepFollows) {
  Build();
  EXPECT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, 0.02f) << "taken on the first frame";
  rig.action->Slowmotion(0.2f, 100);
  float last = Time::timeScale();
  for (int i = 0; i < 30; ++i) {
    h->Frame();
    const float now = Time::timeScale();
    // Each frame closes (target - scale) x scaled frame time x 10 of the gap: no jumps.
    EXPECT_LT(now, last);
    EXPECT_GT(now, 0.2f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f * now, 1e-6f);
    last = now;
  }
  EXPECT_LT(Time::timeScale(), 0.3f);
  // The slow motion runs out on its own clock and the scale climbs back to 1.
  rig.action->Slowmotion(0.2f, 0.1f);
  for (int i = 0; i < 400 && Time::timeScale() < 0.999f; ++i) h->Frame();
  EXPECT_NEAR(Time::timeScale(), 1.0f, 1e-3f);
  EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-4f);
}

TEST_F(ActionCameraTest, ClockStaysPutWhenAStepWouldLeaveZeroToHundredOrTheClockStands) {
  struct Case {
    float scale, target, speed;
    bool moves;
    float after = -1;  // the scale it lands on, where that is checked
  };
  const Case cases[] = {
      {1.0f, -200, 10, false},   // would dive below 0 in one frame
      {1.0f, 800, 10, false},    // would overshoot 100
      {1.0f, 0, 10, true},       // a step that stays inside
      {0.0f, 1, 10, false},      // the pause: no frame time, the camera cannot undo it
      {1.0f, 0.5f, 600, true, 0.5f},  // a long frame closes the whole gap, never swings past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " -> " << c.target);
    h.reset();
    Build();
    Time::setTimeScale(c.scale);
    rig.action->timeScaleTarget = c.target;
    rig.action->SlowTimeDuration = 100;
    rig.action->slowtimeTemp = Time::time();
    rig.action->TimeChangeSpeed = c.speed;
    h->Frame();
    EXPECT_EQ(Time::timeScale() != c.scale, c.moves);
    if (c.after >= 0) {
      EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
    }
    EXPECT_NEAR(Time::fixedDeltaTime(), std::max(0.02f * Time::timeScale(), 1e-4f), 1e-6f);
  }
}

TEST_F(ActionCameraTest, PhysicsStepAtNormalSpeedIsTakenOnceSoASlowedLoadKeepsIt) {
  Build();
  rig.action->Slowmotion(0.1f, 100);
  h->Frames(40);
  ASSERT_LT(Time::fixedDeltaTime(), 0.01f);
  // A reload in slow motion: the HUD puts the clock back to 1, the new camera keeps 0.02.
  Range([&] { rig = BuildCameras(1); });
  Time::setTimeScale(1);
  h->Frame();
  EXPECT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, 0.02f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(ActionCameraTest, ActionShowsOnlyItsOwnCameraAndGivesEveryOneBackAsItWas) {
  Build();
  rig.action->ActionBullet(0.5f);
  EXPECT_TRUE(rig.action->InAction);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&Own()}));
  EXPECT_TRUE(OwnEars().enabled());
  EXPECT_FALSE(rig.viewEars->enabled());
  EXPECT_FALSE(rig.spareEars->enabled());
  // Something switching the view back on mid-action is overruled on the next frame.
  rig.view->setEnabled(true);
  h->Frame();
  EXPECT_FALSE(rig.view->enabled());
  h->Frames(40);
  ASSERT_FALSE(rig.action->InAction);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  EXPECT_TRUE(rig.view->enabled());
  EXPECT_TRUE(rig.rifle->enabled());
  EXPECT_FALSE(rig.spare->enabled()) << "off before, off after";
  EXPECT_FALSE(Own().enabled());
  EXPECT_TRUE(rig.viewEars->enabled());
  EXPECT_TRUE(rig.spareEars->enabled()) << "its ears were on though its camera was off";
  EXPECT_FALSE(OwnEars().enabled());
}

TEST_F(ActionCameraTest, CamerasComeBackByIdentityWhenTheSceneChangedDuringTheAction) {
  Build();
  rig.action->ActionBullet(0.5f);
  // One camera goes and another comes: same count, different cameras.
  Destroy(&rig.rifle->gameObject());
  Camera& added = GameObject::Create("NewCamera").AddComponent<Camera>();
  added.setEnabled(false);
  h->Frames(40);
  ASSERT_FALSE(rig.action->InAction);
  EXPECT_TRUE(rig.view->enabled()) << "the player's view is never left off";
  EXPECT_TRUE(rig.viewEars->enabled());
  EXPECT_FALSE(rig.spare->enabled());
  EXPECT_FALSE(added.enabled()) << "a camera that came during the action is left as it is";
  EXPECT_FALSE(Own().enabled());
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{rig.view}));
}

TEST_F(ActionCameraTest, PresetChoiceFromEmptyShortAndIndexedLists) {
  struct Case {
    int presets;
    int index;
    int expected;  // -1: none; -2: any of them
  };
  for (Case c : {Case{0, -1, -1}, Case{0, 0, -1}, Case{3, 1, 1}, Case{3, 7, -2}, Case{3, -1, -2}, Case{1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.presets << " presets, index " << c.index);
    h.reset();
    Build(c.presets);
    rig.action->PresetIndex = c.index;
    AS_ActionPreset* got = rig.action->GetPresets();
    if (c.expected == -1) {
      EXPECT_EQ(got, nullptr);
    } else if (c.expected >= 0) {
      EXPECT_EQ(got, rig.action->ActionPresets[std::size_t(c.expected)].get());
    } else {
      bool listed = false;
      for (auto& p : rig.action->ActionPresets) listed = listed || p.get() == got;
      EXPECT_TRUE(listed);
    }
  }
}

TEST_F(ActionCameraTest, WithNoPresetsABulletStartsNoAction) {
  Build(0, [] { Target("Deer", {0, 1, 30}); });
  // The strike may end the bullet in its first frame: hold it by a reference that sees that.
  engine::Ref<AS_Bullet> b = &Fire({0, 1, 0}, {0, 0, 1});
  h->Frame();
  if (b) {
    EXPECT_FALSE(b->actionPreset);
  }
  h->Frames(3);
  EXPECT_FALSE(rig.action->InAction);
  EXPECT_TRUE(rig.view->enabled());
}

TEST_F(ActionCameraTest, FKeyStepsThroughThreePresetsAndBackToRandom) {
  HowTo* howto = nullptr;
  Build(3, [&] { howto = &GameObject::Create("HowTo").AddComponent<HowTo>(); });
  const std::pair<int, const char*> steps[] = {
      {0, "Preset 0"}, {1, "Preset 1"}, {2, "Preset 2"}, {-1, "Random Presets"}, {0, "Preset 0"}};
  for (const auto& [index, name] : steps) {
    h->Key(KeyCode::F);
    EXPECT_EQ(rig.action->PresetIndex, index);
    EXPECT_EQ(howto->presetname, name);
  }
  h->Frame();
  EXPECT_EQ(rig.action->PresetIndex, 0) << "a frame without the key changes nothing";
}

TEST_F(ActionCameraTest, TerrainFloorLiftsAPointUnderTheGroundOnlyAndStaysPutWithNothingBelow) {
  Build();
  AS_ActionPreset& preset = *rig.action->ActionPresets[0].get();
  EXPECT_EQ(preset.TerrainFloor({4, -3, 7}), (Vector3{4, 1, 7}));
  EXPECT_EQ(preset.TerrainFloor({4, 2.5f, 7}), (Vector3{4, 2.5f, 7}));
  h.reset();
  Range([&] { rig = BuildCameras(1); }, 7, false);
  EXPECT_EQ(rig.action->ActionPresets[0]->TerrainFloor({4, -3, 7}), (Vector3{4, -3, 7}));
}

TEST_F(ActionCameraTest, ReceiverSeenAheadThenMissedEndsTheActionAtOnce) {
  CountingHiter* deer = nullptr;
  Build(1, [&] { deer = &Target("Deer", {0, 1, 300}); });
  // Aimed at the deer, the bullet is turned aside after its first look-ahead.
  AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1});
  h->Frame();
  ASSERT_TRUE(rig.action->Detected);
  ASSERT_TRUE(rig.action->InAction);
  b.transform().setForward(Vector3{0, -0.2f, 1}.normalized());
  for (int i = 0; i < 30 && rig.action->InAction; ++i) h->Frame();
  EXPECT_TRUE(deer->strikes.empty());
  EXPECT_FALSE(rig.action->InAction);
  EXPECT_FALSE(rig.action->Detected);
  EXPECT_EQ(rig.action->timeScaleTarget, 1);
  EXPECT_TRUE(rig.view->enabled());
}

TEST_F(ActionCameraTest, FollowPresetRidesBehindTheBulletAndCutsShortAtTheStrike) {
  CountingHiter* deer = nullptr;
  Build(1, [&] { deer = &Target("Deer", {0, 1, 150}); });
  PrefsStore::SetInt("Gun", 1);  // the slowest rifle: the ride lasts a few frames
  AS_Bullet& b = Fire({0, 1, 0}, {0, 0, 1},
                      testsupport::TestBullet([](AS_Bullet& x) { x.gameObject().AddComponent<MeshRenderer>(); }));
  h->Frame();
  AS_ActionCamera& cam = *rig.action;
  auto& preset = static_cast<AP_BulletFollowPreset&>(*cam.ActionPresets[0].get());
  ASSERT_TRUE(preset.locked);
  EXPECT_EQ(cam.ObjectFollowing.get(), &b.gameObject());
  EXPECT_FLOAT_EQ(cam.FollowingMult, 20);
  EXPECT_FLOAT_EQ(cam.FollowingReduceMult, 30);
  EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.3f);
  EXPECT_FLOAT_EQ(cam.TimeDuration, 1);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&Own()}));
  h->Frames(3);
  EXPECT_LT(Vector3::Distance(cam.transform().position(), b.transform().position()), 4.0f) << "rides with the bullet";
  h->Frames(6);
  const Vector3 behind = cam.transform().position() - b.transform().position();
  EXPECT_LT(Vector3::Dot(behind, b.transform().forward()), -1.0f) << "behind it, so the bullet is in the picture";
  EXPECT_GT(behind.y, 0);
  EXPECT_TRUE(b.GetComponent<MeshRenderer>()->enabled()) << "its tracer shows while the view camera is off";
  for (int i = 0; i < 600 && deer->strikes.empty(); ++i) h->Frame();
  ASSERT_EQ(deer->strikes.size(), 1u);
  EXPECT_FLOAT_EQ(cam.TimeDuration, 0.2f);
  EXPECT_FLOAT_EQ(cam.SlowTimeDuration, 0.2f);
  EXPECT_EQ(cam.ObjectTarget.get(), &deer->gameObject());
  EXPECT_FALSE(cam.ObjectFollowing);
  EXPECT_EQ(cam.ObjectTargetRoot.get(), &deer->gameObject());
  for (int i = 0; i < 600 && cam.InAction; ++i) h->Frame();
  EXPECT_FALSE(cam.InAction);
  for (int i = 0; i < 600 && Time::timeScale() < 0.999f; ++i) h->Frame();
  EXPECT_NEAR(Time::timeScale(), 1, 1e-3f);
  EXPECT_TRUE(rig.view->enabled());
}
