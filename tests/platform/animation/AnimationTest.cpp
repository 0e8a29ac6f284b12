// Clips on a model of parts: normalized time under every wrap mode and time scale, cross-fades,
// play and stop rules, unknown names, and culling.
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animation.h"
#include "platform/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

// A deer of parts: Deer/Body/Neck/Head. "walk" lifts the body one unit a second for two seconds,
// "run" holds it ten units to the side, "death" turns the head down in half a second.
class AnimatedDeer : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& deer = scene.Object("Deer", {5, 0, 5});
    body = &scene.Object("Body", {}, 0, &deer.transform()).transform();
    Transform& neck = scene.Object("Neck", {}, 0, body).transform();
    head = &scene.Object("Head", {}, 0, &neck).transform();
    anim = &deer.AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Walk(WrapMode::Loop));
    auto run = std::make_shared<AnimationClip>("run", 1.0f, WrapMode::Loop);
    run->Position("Body", {{0, {10, 0, 0}}, {1, {10, 0, 0}}});
    anim->AddClip(run);
    auto death = std::make_shared<AnimationClip>("death", 0.5f, WrapMode::Once);
    death->EulerRotation("Body/Neck/Head", {{0, {0, 0, 0}}, {0.5f, {90, 0, 0}}});
    anim->AddClip(death);
  }
  static std::shared_ptr<AnimationClip> Walk(WrapMode wrap) {
    auto walk = std::make_shared<AnimationClip>("walk", 2.0f, wrap);
    walk->Position("Body", {{0, {0, 0, 0}}, {2, {0, 2, 0}}});
    return walk;
  }
  // The first frame shows the clip's start; every later frame moves it by the frame time.
  void Seconds(float s) { scene.Frames(int(std::lround(s * 60.0f))); }

  PhysicsScene scene;
  Transform* body = nullptr;
  Transform* head = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimatedDeer, NormalizedTimeAndPoseUnderEveryWrapMode) {
  struct Case {
    WrapMode wrap;
    float poseAt2_5;   // body height 2.5 s in
    float normalized;  // normalized time then
    bool playing;
  };
  const Case cases[] = {
      {WrapMode::Loop, 0.5f, 1.25f, true},
      {WrapMode::PingPong, 1.5f, 1.25f, true},
      {WrapMode::ClampForever, 2.0f, 1.25f, true},
      {WrapMode::Once, 2.0f, 0.0f, false},  // ends on its last pose, then rewinds and stops
      {WrapMode::Default, 2.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.wrap));
    anim->AddClip(Walk(c.wrap));
    ASSERT_TRUE(anim->Play("walk"));
    scene.Frames(1);
    EXPECT_EQ(anim->state("walk")->normalizedTime(), 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(anim->state("walk")->normalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
    Seconds(2.0f);
    EXPECT_NEAR(body->localPosition().y, c.poseAt2_5, 1e-3f);
    EXPECT_NEAR(anim->state("walk")->normalizedTime(), c.normalized, 1e-3f);
    EXPECT_EQ(anim->IsPlaying("walk"), c.playing);
    EXPECT_EQ(anim->isPlaying(), c.playing);
    anim->Stop();
  }
}

TEST_F(AnimatedDeer, TimeFollowsTheScaledClockAndStandsStillAtZero) {
  anim->Play("walk");
  scene.Frames(1);
  Seconds(0.5f);
  scene.engine().setTimeScale(0.5f);
  Seconds(0.5f);
  EXPECT_NEAR(anim->state("walk")->time, 0.75f, 1e-4f);
  scene.engine().setTimeScale(0);
  Seconds(2.0f);
  EXPECT_NEAR(anim->state("walk")->time, 0.75f, 1e-4f);
  EXPECT_NEAR(body->localPosition().y, 0.75f, 1e-4f);
  scene.engine().setTimeScale(1);
  anim->state("walk")->speed = 2;
  Seconds(0.25f);
  EXPECT_NEAR(anim->state("walk")->normalizedTime(), 0.625f, 1e-4f);
}

TEST_F(AnimatedDeer, WithAnimatePhysicsTimeMovesInFixedSteps) {
  anim->animatePhysics = true;
  anim->Play("walk");
  double start = scene.engine().fixedTime();
  scene.Frames(61);
  double stepped = scene.engine().fixedTime() - start;
  ASSERT_GT(stepped, 0.9);
  // The first step shows the start; each later one moves the clip by the physics step.
  EXPECT_NEAR(anim->state("walk")->time, stepped - scene.engine().fixedDeltaTime(), 1e-4);
  EXPECT_NEAR(body->localPosition().y, anim->state("walk")->time, 1e-4f);
}

TEST_F(AnimatedDeer, CrossFadeBlendsThePosesAndStopsTheOldClip) {
  anim->Play("walk");
  scene.Frames(1);
  Seconds(1.0f);
  ASSERT_TRUE(anim->CrossFade("run", 0.5f));
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_TRUE(anim->IsPlaying("run"));
  Seconds(0.25f);
  AnimationState* walk = anim->state("walk");
  AnimationState* run = anim->state("run");
  EXPECT_NEAR(walk->weight, 0.5f, 1e-3f);
  EXPECT_NEAR(run->weight, 0.5f, 1e-3f);
  // Half of walk at 1.25 s (up 1.25) and half of run (ten to the side).
  EXPECT_NEAR(body->localPosition().x, 5.0f, 1e-2f);
  EXPECT_NEAR(body->localPosition().y, 0.625f, 1e-2f);
  Seconds(0.25f);
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_EQ(walk->time, 0.0f);
  EXPECT_TRUE(anim->IsPlaying("run"));
  EXPECT_EQ(run->weight, 1.0f);
  EXPECT_NEAR(body->localPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f);
  // Its first frame showed its first pose, so it is one frame behind the fade.
  EXPECT_NEAR(run->normalizedTime(), 29.0f / 60.0f, 1e-3f);

  // Cross-fading to the clip that already plays changes nothing.
  anim->CrossFade("run", 0.5f);
  Seconds(0.1f);
  EXPECT_EQ(run->weight, 1.0f);
  EXPECT_NEAR(run->normalizedTime(), 35.0f / 60.0f, 1e-3f);
}

TEST_F(AnimatedDeer, PlayKeepsARunningClipStopRewindsAndOnceEnds) {
  anim->Play("walk");
  scene.Frames(1);
  Seconds(0.5f);
  anim->Play("walk");  // the controllers call this every frame
  Seconds(0.5f);
  EXPECT_NEAR(anim->state("walk")->time, 1.0f, 1e-4f);
  anim->Stop();
  anim->Play("walk");
  scene.Frames(1);
  EXPECT_EQ(anim->state("walk")->time, 0.0f);

  anim->Play("death");  // stops the walk
  EXPECT_FALSE(anim->IsPlaying("walk"));
  scene.Frames(1);
  Seconds(0.25f);
  EXPECT_TRUE(anim->IsPlaying("death"));
  EXPECT_NEAR(head->localEulerAngles().x, 45.0f, 0.1f);
  Seconds(0.5f);
  EXPECT_FALSE(anim->IsPlaying("death"));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(head->localEulerAngles().x, 90.0f, 0.1f);  // the dead stay in their death pose
}

TEST_F(AnimatedDeer, AnUnknownClipLogsOnceAndChangesNothing) {
  anim->Play("walk");
  scene.Frames(1);
  Seconds(0.5f);
  EXPECT_FALSE(anim->Play("gallop"));
  EXPECT_FALSE(anim->CrossFade("gallop", 0.3f));
  EXPECT_FALSE(anim->Play("gallop"));
  EXPECT_EQ(Log::Count("no clip 'gallop'"), 1u);
  EXPECT_EQ(anim->state("gallop"), nullptr);
  EXPECT_FALSE(anim->IsPlaying("gallop"));
  EXPECT_TRUE(anim->IsPlaying("walk"));
  Seconds(0.5f);
  EXPECT_NEAR(anim->state("walk")->normalizedTime(), 0.5f, 1e-4f);
  // Another name, or the same name on another model, is news again.
  EXPECT_FALSE(anim->Play("trot"));
  GameObject& other = scene.Object("Boar", {});
  other.AddComponent<Animation>().Play("gallop");
  EXPECT_EQ(Log::Count("no clip 'gallop'"), 2u);
  EXPECT_EQ(Log::Count("no clip 'trot'"), 1u);
}

TEST_F(AnimatedDeer, CullingStandsStillOnlyWhenUnseenAndAllowed) {
  anim->Play("walk");
  scene.Frames(1);
  anim->SetRendererVisible(false);
  Seconds(0.5f);
  EXPECT_EQ(anim->state("walk")->time, 0.0f);
  anim->cullingType = AnimationCullingType::AlwaysAnimate;  // the rifle's setting
  Seconds(0.5f);
  EXPECT_NEAR(anim->state("walk")->time, 0.5f, 1e-4f);
  // A missing part is reported once and the other tracks still play.
  auto stray = std::make_shared<AnimationClip>("stray", 1.0f, WrapMode::Loop);
  stray->Position("Tail", {{0, {0, 0, 0}}, {1, {0, 0, 1}}});
  stray->Position("Body", {{0, {0, 3, 0}}, {1, {0, 3, 0}}});
  anim->AddClip(stray);
  anim->Play("stray");
  Seconds(0.5f);
  EXPECT_EQ(Log::Count("no part 'Tail'"), 1u);
  EXPECT_NEAR(body->localPosition().y, 3.0f, 1e-5f);
}

TEST(AnimationClips, SmoothTracksPassThroughEveryKey) {
  AnimationClip clip("sway", 3.0f, WrapMode::Loop);
  clip.Position("", {{0, {0, 0, 0}}, {1, {1, 2, 0}}, {2, {3, 0, 0}}, {3, {0, 0, 0}}}, Interpolation::Smooth);
  clip.EulerRotation("", {{0, {0, 0, 0}}, {1, {0, 90, 0}}, {3, {0, 0, 0}}}, Interpolation::Smooth);
  const AnimationTrack& pos = clip.tracks[0];
  const AnimationTrack& rot = clip.tracks[1];
  EXPECT_EQ(pos.SampleVector(1.0f), (Vector3{1, 2, 0}));
  EXPECT_EQ(pos.SampleVector(2.0f), (Vector3{3, 0, 0}));
  EXPECT_EQ(pos.SampleVector(-1.0f), (Vector3{0, 0, 0}));
  // Between keys the curve overshoots a straight line where the keys bend.
  EXPECT_GT(pos.SampleVector(1.5f).y, 1.0f);
  EXPECT_NEAR(Quaternion::Angle(rot.SampleRotation(1.0f), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
  EXPECT_GT(Quaternion::Angle(rot.SampleRotation(0.5f), Quaternion::identity()), 0.0f);
  EXPECT_NEAR(AnimationClip::WrapTime(7.5f, 3.0f, WrapMode::Loop), 1.5f, 1e-5f);
  EXPECT_NEAR(AnimationClip::WrapTime(4.0f, 3.0f, WrapMode::PingPong), 2.0f, 1e-5f);
  EXPECT_NEAR(AnimationClip::WrapTime(4.0f, 3.0f, WrapMode::ClampForever), 3.0f, 1e-5f);
}

}  // namespace
}  // namespace physicstest
