// Touch areas: a touch that begins only sets its finger's reference point, a drag yields its
// distance from that reference (which follows halfway each frame), a finger whose start the area
// did not see moves nothing, touches outside the area are ignored, drags count in the GUI's frame,
// and the controls aim from the left half of the screen only.
#include <gtest/gtest.h>

#include "level/FPSController.h"
#include "level/RigFixture.h"
#include "level/TouchScreenVal.h"
#include "support/HeadlessEngine.h"
#include "support/Scripted.h"

namespace {

using engine::Rect;
using engine::Vector2;

// A component that reads its area's drag once per frame, as the controls do.
class TouchArea : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Scene([this] {
      auto& reader = engine::GameObject::Create("Reader").AddComponent<testsupport::Scripted>();
      reader.update = [this](testsupport::Scripted&) {
        if (!reading) return;
        drag = area.OnDragDirection(smoothing);
        press = area.OnTouchPress();
      };
    });
  }
  // Touch positions in pixels with the origin at the bottom left; the area's points are measured
  // from the top (768 - y).
  testsupport::HeadlessEngine h{{1024, 768}};
  TouchScreenVal area{Rect(0, 0, 512, 768)};
  bool smoothing = true;
  bool reading = true;  // off: the area is not asked, as while the controls wait out a briefing
  Vector2 drag;
  bool press = false;
};

TEST_F(TouchArea, ABeginningTouchOnlySetsTheReference) {
  h.device().touches().Down(0, {100, 700});
  h.Frame();
  EXPECT_EQ(drag, Vector2(0, 0));
  EXPECT_TRUE(press);
  EXPECT_EQ(area.controllerPositionTemp, Vector2(100, 68));
  EXPECT_EQ(area.controllerPositionNext, Vector2(100, 68));
}

TEST_F(TouchArea, ADragYieldsTheDistanceFromAReferenceThatFollowsHalfway) {
  h.device().touches().Down(0, {100, 700});
  h.Frame();
  h.device().touches().Move(0, {140, 680});  // 40 right, 20 down the screen
  h.Frame();
  EXPECT_EQ(drag, Vector2(40, 20));
  EXPECT_FALSE(press);  // moving, not resting
  EXPECT_EQ(area.controllerPositionTemp, Vector2(120, 78));
  // The finger rests: the reference keeps closing in, so the drag halves each frame.
  h.Frame();
  EXPECT_EQ(drag, Vector2(20, 10));
  EXPECT_TRUE(press);
  h.Frame();
  EXPECT_EQ(drag, Vector2(10, 5));
}

TEST_F(TouchArea, WithoutSmoothingTheReferenceStays) {
  smoothing = false;
  h.device().touches().Down(0, {100, 700});
  h.Frame();
  h.device().touches().Move(0, {130, 700});
  h.Frame();
  h.Frame();
  EXPECT_EQ(drag, Vector2(30, 0));
}

TEST_F(TouchArea, TouchesOutsideAreIgnoredEvenWhileAnotherDragsInside) {
  h.engine().setMultiTouchEnabled(true);
  h.device().touches().Down(0, {100, 400});
  h.device().touches().Down(1, {900, 400});  // right half: outside
  h.Frame();
  h.device().touches().Move(0, {110, 400});
  h.device().touches().Move(1, {700, 300});
  h.Frame();
  EXPECT_EQ(drag, Vector2(10, 0));
  // Alone outside, a drag gives nothing.
  h.device().touches().Up(0, {110, 400});
  h.Frame();
  h.device().touches().Move(1, {600, 200});
  h.Frame();
  EXPECT_EQ(drag, Vector2(0, 0));
}

TEST_F(TouchArea, AFingerWhoseStartTheAreaDidNotSeeMovesNothingUntilLifted) {
  h.engine().setMultiTouchEnabled(true);
  // A thumb sliding in from the fire pad on the right.
  h.device().touches().Down(0, {900, 100});
  h.Frame();
  for (int x = 700; x >= 100; x -= 150) {
    h.device().touches().Move(0, {float(x), 100});
    h.Frame();
    EXPECT_EQ(drag, Vector2(0, 0)) << x;
  }
  // A finger put down while the area was not asked (the briefing's last frames).
  reading = false;
  h.device().touches().Down(1, {200, 400});
  h.Frames(3);
  reading = true;
  h.Frame();
  h.device().touches().Move(1, {260, 400});
  h.Frame();
  EXPECT_EQ(drag, Vector2(0, 0));
  // A finger held across frames the area missed is not trusted either.
  h.device().touches().Up(1, {260, 400});
  h.Frame();
  h.device().touches().Down(1, {200, 400});
  h.Frame();
  reading = false;
  h.device().touches().Move(1, {400, 400});
  h.Frames(2);
  reading = true;
  h.device().touches().Move(1, {420, 400});
  h.Frame();
  EXPECT_EQ(drag, Vector2(0, 0));
  // Lifted and put down where the area sees it, the finger aims again.
  h.device().touches().Up(1, {420, 400});
  h.Frame();
  h.device().touches().Down(1, {200, 400});
  h.Frame();
  h.device().touches().Move(1, {230, 400});
  h.Frame();
  EXPECT_EQ(drag, Vector2(30, 0));
}

TEST_F(TouchArea, EachFingerDragsFromItsOwnReference) {
  h.engine().setMultiTouchEnabled(true);
  // Two fingers resting apart, one of them on the zoom button: nothing turns, frame after frame.
  h.device().touches().Down(0, {90, 100});
  h.device().touches().Down(1, {400, 500});
  h.Frame();
  for (int frame = 0; frame < 10; ++frame) {
    h.Frame();
    EXPECT_EQ(drag, Vector2(0, 0)) << frame;
  }
  // One drags while the other rests: the drag is that finger's alone.
  h.device().touches().Move(1, {420, 490});
  h.Frame();
  EXPECT_EQ(drag, Vector2(20, 10));
  h.Frame();
  EXPECT_EQ(drag, Vector2(10, 5));
}

TEST(TouchAreaFrame, ADragCountsInTheGuisFrameWhateverTheScreen) {
  struct Case {
    engine::ScreenSize screen;
    Vector2 swipe;  // pixels
  };
  // The same share of each screen: 1/8 of its width across, 1/16 of its height down.
  const Case cases[] = {
      {{1024, 768}, {128, 48}},
      {{2048, 1536}, {256, 96}},
      {{2400, 1080}, {300, 67.5f}},
      {{800, 480}, {100, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
    testsupport::HeadlessEngine h{c.screen};
    TouchScreenVal area{Rect(0, 0, float(c.screen.width), float(c.screen.height))};
    Vector2 drag;
    h.Scene([&] {
      auto& reader = engine::GameObject::Create("Reader").AddComponent<testsupport::Scripted>();
      reader.update = [&](testsupport::Scripted&) { drag = area.OnDragDirection(false); };
    });
    const Vector2 from{float(c.screen.width) / 4, float(c.screen.height) / 2};
    h.device().touches().Down(0, from);
    h.Frame();
    h.device().touches().Move(0, {from.x + c.swipe.x, from.y - c.swipe.y});
    h.Frame();
    EXPECT_NEAR(drag.x, 128, 1e-3f);
    EXPECT_NEAR(drag.y, 48, 1e-3f);
  }
}

TEST_F(TouchArea, BoundsAreInsideOnEverySide) {
  EXPECT_TRUE(area.Contains({0, 0}));
  EXPECT_TRUE(area.Contains({512, 768}));
  EXPECT_FALSE(area.Contains({512.5f, 10}));
  EXPECT_FALSE(area.Contains({10, -0.5f}));
}

TEST_F(TouchArea, TouchDirectionIsTheNormalisedSumWithYTurnedUp) {
  TouchScreenVal all{Rect(0, 0, 1024, 768)};
  Vector2 dir;
  h.Scene([&] {
    auto& reader = engine::GameObject::Create("Reader").AddComponent<testsupport::Scripted>();
    reader.update = [&](testsupport::Scripted&) { dir = all.OnTouchDirection(false); };
  });
  h.device().touches().Down(0, {100, 100});
  h.Frame();
  EXPECT_EQ(dir, Vector2(0, 0));
  h.device().touches().Move(0, {130, 140});  // 30 right, 40 up the screen
  h.Frame();
  EXPECT_NEAR(dir.x, 0.6f, 1e-5f);
  EXPECT_NEAR(dir.y, 0.8f, 1e-5f);
}

using testsupport::RigFixture;

TEST_F(RigFixture, DraggingOnTheLeftHalfAimsAndOnTheRightHalfDoesNot) {
  StartHunt(1);
  auto drag = [&](Vector2 from, Vector2 to) {
    h->device().touches().Down(0, from);
    h->Frame();
    for (int i = 1; i <= 10; ++i) {
      h->device().touches().Move(0, from + (to - from) * (float(i) / 10));
      h->Frame();
    }
    h->device().touches().Up(0, to);
    h->Frames(30);
  };
  drag({700, 300}, {900, 300});
  EXPECT_EQ(rig.view->rotationX, 0);
  // A finger down while the briefing was still up, dragged once the hunt is live: no jump.
  GUI_Controller::gameover = true;
  h->device().touches().Down(0, {300, 300});
  h->Frames(5);
  GUI_Controller::gameover = false;
  for (int i = 1; i <= 10; ++i) {
    h->device().touches().Move(0, {300.0f - 25 * float(i), 300});
    h->Frame();
  }
  h->device().touches().Up(0, {50, 300});
  h->Frames(30);
  EXPECT_EQ(rig.view->rotationX, 0);
  drag({100, 300}, {300, 300});
  EXPECT_GT(rig.view->rotationX, 10);
  // The drag stopped: so does the view.
  const float yaw = rig.view->rotationX;
  h->Frames(30);
  EXPECT_FLOAT_EQ(rig.view->rotationX, yaw);
}

}  // namespace
