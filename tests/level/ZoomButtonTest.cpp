// The zoom button toggles the scope, then steps its magnification up: presses alternate scope on
// and off while the step climbs to the last of the rifle's steps and stays there.
#include <gtest/gtest.h>

#include <vector>

#include "level/FPSController.h"
#include "level/RigFixture.h"
#include "platform/store/PrefsStore.h"

namespace {

using testsupport::RigFixture;

// The zoom button's middle on a 1024 x 768 screen (its frame is 1024 x 768 too).
constexpr float kZoomX = 30 + 60, kZoomY = 600 + 70;

class ZoomButton : public RigFixture {
 protected:
  void PressZoom() { h->Tap(kZoomX, kZoomY); }
};

TEST_F(ZoomButton, PressesToggleTheScopeWhileTheStepClimbsToTheLast) {
  StartHunt(7);
  Gun& gun = Current();
  const int last = int(gun.ZoomFOVLists.size()) - 1;
  ASSERT_EQ(gun.IndexZoom, 2);  // as every selection leaves it
  bool zooming = false;
  int step = 2;
  for (int press = 1; press <= 10; ++press) {
    PressZoom();
    zooming = !zooming;
    step = std::min(step + 1, last);
    EXPECT_EQ(gun.Zooming, zooming) << "press " << press;
    EXPECT_EQ(gun.IndexZoom, step) << "press " << press;
  }
  EXPECT_EQ(engine::PrefsStore::GetInt("Zoom"), 1);
}

TEST_F(ZoomButton, TheScopeNarrowsTheViewSwaysItAndSlowsTheLook) {
  StartHunt(5);
  Gun& gun = Current();
  engine::Camera& view = *rig.viewCamera;
  PressZoom();
  ASSERT_TRUE(gun.Zooming);
  h->Frames(120);
  const float fov = gun.ZoomFOVLists[std::size_t(gun.IndexZoom)];
  EXPECT_NEAR(view.fieldOfView, fov, 0.01f);
  EXPECT_FLOAT_EQ(gun.MouseSensitiveZoom, gun.MouseSensitive * 0.16f / 10 * fov);
  EXPECT_FLOAT_EQ(rig.view->sensitivityXMult, gun.MouseSensitiveZoom);
  EXPECT_TRUE(rig.view->Noise);
  // The rifle is hidden behind the scope picture.
  EXPECT_FALSE(rig.gunCamera->enabled());

  PressZoom();
  h->Frames(120);
  EXPECT_NEAR(view.fieldOfView, gun.fovTemp, 0.01f);
  EXPECT_FLOAT_EQ(rig.view->sensitivityXMult, gun.MouseSensitive);
  EXPECT_FALSE(rig.view->Noise);
  EXPECT_TRUE(rig.gunCamera->enabled());
}

TEST_F(ZoomButton, FieldOfViewClosesATenthOfTheGapPerFrame) {
  StartHunt(3);
  Gun& gun = Current();
  PressZoom();
  const float target = gun.ZoomFOVLists[std::size_t(gun.IndexZoom)];
  float fov = rig.viewCamera->fieldOfView;
  for (int f = 0; f < 5; ++f) {
    h->Frame();
    fov += (target - fov) / 10;
    EXPECT_NEAR(rig.viewCamera->fieldOfView, fov, 1e-3f) << "frame " << f;
  }
}

TEST_F(ZoomButton, StartingAReloadSwitchesTheScopeOff) {
  StartHunt(1);
  Gun& gun = Current();
  PressZoom();
  ASSERT_TRUE(gun.Zooming);
  gun.AmmoIn = 0;
  gun.Clip = 0;
  h->Frames(2);
  EXPECT_EQ(gun.gunState, Gun::kReloading);
  EXPECT_FALSE(gun.Zooming);
}

// A scene may give a rifle fewer scope steps than the step the selection sets (2): the scope then
// uses its last step, and stepping never leaves the list.
TEST_F(ZoomButton, ShortOrEmptyStepListsAreNeverReadPastTheirEnd) {
  StartHunt(1);
  Gun& gun = Current();
  gun.ZoomFOVLists = {40, 30};
  for (int press = 0; press < 5; ++press) {
    PressZoom();
    EXPECT_LE(gun.IndexZoom, 1) << "press " << press;
  }
  ASSERT_TRUE(gun.Zooming);
  h->Frames(120);
  EXPECT_NEAR(rig.viewCamera->fieldOfView, 30, 0.01f);

  // Lowering from a step beyond the list lands inside it as well.
  gun.IndexZoom = 5;
  gun.ZoomDelta(-1);
  EXPECT_EQ(gun.IndexZoom, 1);

  // No steps at all: the scope goes on without narrowing the view.
  gun.ZoomFOVLists.clear();
  const float before = rig.viewCamera->fieldOfView;
  gun.ZoomDelta(1);
  h->Frames(10);
  EXPECT_FLOAT_EQ(rig.viewCamera->fieldOfView, before);
  EXPECT_EQ(gun.ZoomStep(), -1);
}

}  // namespace
