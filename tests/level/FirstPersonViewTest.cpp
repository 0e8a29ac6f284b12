// The first-person view: pitch stops at its limits while yaw turns freely, recoil kicks at once
// and decays by a twentieth per frame, the breath hold fades the scope's sway, and a drag turns
// the view as far at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "level/FPSController.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class FirstPersonView : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Scene([this] {
      engine::GameObject& player = engine::GameObject::Create("Player");
      engine::GameObject& cam = engine::GameObject::Create("Main Camera", &player.transform());
      cam.AddComponent<engine::Camera>();
      view = &player.AddComponent<FPSController>();
    });
    h.Frame();
  }
  // The view's pitch in degrees, positive up.
  float Pitch() const {
    const Vector3 f = view->transform().forward();
    return std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * engine::Mathf::Rad2Deg;
  }

  testsupport::HeadlessEngine h;
  FPSController* view = nullptr;
};

TEST_F(FirstPersonView, WithoutInputTheViewStaysPut) {
  const engine::Quaternion start = view->transform().localRotation();
  h.Frames(30);
  EXPECT_TRUE(view->transform().localRotation() == start);
  EXPECT_EQ(view->rotationX, 0);
  EXPECT_EQ(view->rotationY, 0);
}

TEST_F(FirstPersonView, PitchStopsAtItsLimitsAndYawTurnsThroughAHalfCircle) {
  // A drag upwards (negative y from the top of the screen) raises the view.
  view->Aim({0, -40});
  h.Frames(120);
  EXPECT_FLOAT_EQ(view->rotationY, 60);
  EXPECT_NEAR(Pitch(), 60, 0.01f);
  view->Aim({0, 40});
  h.Frames(240);
  EXPECT_FLOAT_EQ(view->rotationY, -60);
  EXPECT_NEAR(Pitch(), -60, 0.01f);

  // 15 degrees per second per unit: 12 units turn 3 degrees a frame, past 180 without stopping.
  view->Aim({12, 0});
  h.Frames(70);
  EXPECT_NEAR(view->rotationX, 210, 0.01f);
  // At a whole turn yaw starts again from 0.
  h.Frames(50);
  EXPECT_GE(view->rotationX, 0);
  EXPECT_LT(view->rotationX, 3.01f);
}

TEST_F(FirstPersonView, AWholeTurnWrapsBy360KeepingTheOvershoot) {
  // 14 units turn 3.5 degrees a frame: the 103rd frame passes the whole turn by half a degree.
  for (const float way : {1.0f, -1.0f}) {
    SCOPED_TRACE(way);
    view->rotationX = view->rotationXtemp = 0;
    view->Aim({14 * way, 0});
    h.Frames(102);
    EXPECT_FLOAT_EQ(view->rotationX, 357 * way);
    h.Frame();
    EXPECT_NEAR(view->rotationX, 0.5f * way, 1e-3f);
    h.Frame();
    EXPECT_NEAR(view->rotationX, 4.0f * way, 1e-3f);
  }
}

TEST_F(FirstPersonView, ClampAngleWrapsOnceThenClamps) {
  EXPECT_FLOAT_EQ(FPSController::ClampAngle(-400, -360, 360), -40);
  EXPECT_FLOAT_EQ(FPSController::ClampAngle(400, -360, 360), 40);
  EXPECT_FLOAT_EQ(FPSController::ClampAngle(70, -60, 60), 60);
  EXPECT_FLOAT_EQ(FPSController::ClampAngle(-380, -60, 60), -20);
}

TEST_F(FirstPersonView, RecoilKicksAtOnceAndLosesATwentiethPerFrame) {
  view->Stun(10);
  float expected = 10;
  for (int f = 0; f < 40; ++f) {
    h.Frame();
    expected -= expected / 20;
    EXPECT_NEAR(view->stunY, expected, 1e-4f) << "frame " << f;
    EXPECT_NEAR(Pitch(), expected, 1e-3f) << "frame " << f;
  }
  // The kick is the view's own: once it has decayed the aim is where it was.
  EXPECT_EQ(view->rotationY, 0);
}

TEST_F(FirstPersonView, HoldingTheBreathFadesTheSwayAndReleasingBringsItBack) {
  view->Noise = true;
  h.Frames(200);
  EXPECT_NE(view->noisedeltaX, 0);
  view->Holdbreath(0);
  float expected = 1;
  for (int f = 0; f < 5; ++f) {
    h.Frame();
    expected += (0 - expected) / 10;
    EXPECT_NEAR(view->breathHolderVal, expected, 1e-5f);
  }
  view->Holdbreath(1);
  h.Frames(100);
  EXPECT_NEAR(view->breathHolderVal, 1, 1e-3f);
  // Sway off: both offsets drop to zero at once.
  view->Noise = false;
  h.Frame();
  EXPECT_EQ(view->noisedeltaX, 0);
  EXPECT_EQ(view->noisedeltaY, 0);
}

TEST_F(FirstPersonView, ForcedCameraTurnEasesBackToRest) {
  view->CameraForceRotation({0, 0, 20});
  h.Frames(3);
  EXPECT_LT(view->localCameraRotationOffset.z, 20);
  EXPECT_GT(view->localCameraRotationOffset.z, 10);
  h.Frames(300);
  EXPECT_NEAR(view->localCameraRotationOffset.z, 0, 0.01f);
}

// A finger sliding 240 pixels a second for one second, on a phone drawing 60, 30 or 20 frames a
// second: each frame's drag is what the finger slid in it, and the view turns 60 degrees on every
// one (a turn scaled by the frame's time as well turned three times as far at 20 frames).
TEST(FirstPersonViewPace, ADragTurnsTheViewAsFarAtAnyFrameRate) {
  class PacedDevice : public engine::NullDevice {
   public:
    explicit PacedDevice(double s) : engine::NullDevice({1024, 768}), seconds_(s) {}
    double FrameSeconds() override { return seconds_; }

   private:
    double seconds_;
  };
  for (const int fps : {60, 30, 20}) {
    SCOPED_TRACE(fps);
    testsupport::HeadlessEngine h(std::make_unique<PacedDevice>(1.0 / fps));
    FPSController* view = nullptr;
    h.Scene([&] { view = &engine::GameObject::Create("Player").AddComponent<FPSController>(); });
    h.Frame();
    view->Aim({240.0f / float(fps), 0});
    h.Frames(fps);
    EXPECT_NEAR(view->rotationX, 60, 0.01f);
    // Paused, the finger turns nothing.
    engine::Time::setTimeScale(0);
    h.Frames(fps);
    EXPECT_NEAR(view->rotationX, 60, 0.01f);
    engine::Time::setTimeScale(1);
  }
}

}  // namespace
