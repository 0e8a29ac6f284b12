/*
 * Checks touch tracking on its own, then the Input facade as a script sees it during a running
 * scene, and last the mapping between key names and key codes. Down, Move, Up and Cancel only
 * queue changes on a TouchTracker; NextFrame turns what has gathered since the previous call into
 * one phase per finger, so the order of events and frames decides the result. The fixture tests go
 * the same way through the headless device, with a scripted object recording what Input reports as
 * frames run.
 */
#include "platform/core/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"
#include "support/Scripted.h"

namespace engine {
namespace {

using testsupport::Scripted;

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  // Reached only by a value outside the enumerators, so that a bad phase shows up as a readable
  // mismatch.
  return "?";
}

// What one finger reports frame by frame; "-" when it is not reported at all.
std::vector<std::string> Phases(TouchTracker& tracker, const std::vector<std::function<void(TouchTracker&)>>& frames) {
  std::vector<std::string> out;
  for (const auto& events : frames) {
    // An empty function stands for a frame without events; calling it would throw
    // std::bad_function_call.
    if (events) events(tracker);
    auto touches = tracker.NextFrame(1.0f / 60);
    // Only the first touch is read, so the event lists passed in must use a single finger.
    out.push_back(touches.empty() ? "-" : PhaseName(touches.front().phase));
  }
  return out;
}

TEST(TouchTracker, PhasesFollowTheFingerFrameByFrame) {
  using Events = std::function<void(TouchTracker&)>;
  // The inner lambda copies x because it runs later, inside Phases, when this call's parameter is
  // gone.
  auto down = [](float x) -> Events { return [x](TouchTracker& t) { t.Down(0, {x, 10}); }; };
  auto move = [](float x) -> Events { return [x](TouchTracker& t) { t.Move(0, {x, 10}); }; };
  auto up = [](float x) -> Events { return [x](TouchTracker& t) { t.Up(0, {x, 10}); }; };
  Events none;
  struct Case {
    const char* name;
    std::vector<Events> frames;
    std::vector<std::string> phases;
  };
  // One frame reports one phase. A tap that begins and ends between two frames is therefore
  // stretched over two, "began" then "ended", while a move followed by a lift in the same frame is
  // reported as "ended" alone.
  const std::vector<Case> cases = {
      {"hold still", {down(5), none, none, up(5), none}, {"began", "stationary", "stationary", "ended", "-"}},
      {"drag", {down(5), move(6), move(6), move(7), up(7)}, {"began", "moved", "stationary", "moved", "ended"}},
      {"tap between two frames",
       {[](TouchTracker& t) {
          t.Down(0, {5, 10});
          t.Up(0, {5, 10});
        },
        none, none},
       {"began", "ended", "-"}},
      {"move and lift in one frame",
       {down(5),
        [](TouchTracker& t) {
          t.Move(0, {9, 10});
          t.Up(0, {9, 10});
        },
        none},
       {"began", "ended", "-"}},
      {"canceled", {down(5), [](TouchTracker& t) { t.Cancel(0); }, none}, {"began", "canceled", "-"}},
      {"events for a finger that is not down", {move(5), up(5)}, {"-", "-"}},
  };
  for (const Case& c : cases) {
    // A new tracker for each row keeps a finger left down by one case, such as "hold still" cut
    // short, from leaking into the next.
    TouchTracker tracker;
    EXPECT_EQ(Phases(tracker, c.frames), c.phases) << c.name;
  }
}

TEST(TouchTracker, DeltasPositionsAndFingersAreKeptApart) {
  TouchTracker t;
  t.Down(0, {10, 20});
  t.Down(3, {500, 400});
  auto first = t.NextFrame(0.1f);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].fingerId, 0);
  EXPECT_EQ(first[1].fingerId, 3);
  EXPECT_EQ(first[0].deltaPosition, Vector2(0, 0));
  EXPECT_FLOAT_EQ(first[0].deltaTime, 0.1f);

  // Two moves before one NextFrame merge into one report: the delta is (15, 26) - (10, 20) = (5,
  // 6), not the (2, 10) from the point in between.
  t.Move(0, {13, 16});
  t.Move(0, {15, 26});
  auto second = t.NextFrame(0.1f);
  EXPECT_EQ(second[0].phase, TouchPhase::Moved);
  EXPECT_EQ(second[0].position, Vector2(15, 26));
  EXPECT_EQ(second[0].deltaPosition, Vector2(5, 6));  // since the last reported frame
  EXPECT_EQ(second[1].phase, TouchPhase::Stationary);
  EXPECT_TRUE(t.IsDown(3));

  t.Up(3, {501, 400});
  auto third = t.NextFrame(0.1f);
  // The ended touch is still listed for this frame and carries its last step, 501 - 500 = 1,
  // although IsDown already says false. One frame later only finger 0 remains.
  EXPECT_EQ(third[1].phase, TouchPhase::Ended);
  EXPECT_EQ(third[1].deltaPosition, Vector2(1, 0));
  EXPECT_FALSE(t.IsDown(3));
  EXPECT_EQ(t.NextFrame(0.1f).size(), 1u);
}

// Puts one scripted object into the scene whose update samples Input, so the vectors gain an entry
// per frame run and their last element belongs to the latest frame.
class InputTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  std::vector<int> touchCounts;
  std::vector<bool> escapes;

  void SetUp() override {
    h.Scene([&] {
      GameObject::Create("reader").AddComponent<Scripted>().update = [&](Scripted&) {
        touchCounts.push_back(Input::touchCount());
        escapes.push_back(Input::GetKeyDown(KeyCode::Escape));
      };
    });
  }
};

TEST_F(InputTest, AKeyIsDownForTheOneFrameItWentDownIn) {
  h.Frame();
  h.device().PressKey(KeyCode::Back);
  h.Frames(3);
  // Four frames give four samples: one before the press, the frame that sees it, and two after.
  // The device's Back key is read as Escape.
  EXPECT_EQ(escapes, (std::vector<bool>{false, true, false, false}));
}

TEST_F(InputTest, MultiTouchIsOffUntilSwitchedOn) {
  auto& t = h.device().touches();
  t.Down(0, {10, 10});
  t.Down(1, {20, 20});
  h.Frame();
  EXPECT_EQ(touchCounts.back(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch, never a crash

  // Finger 1 has been down all along and sends no new event; switching the setting on is enough
  // for the next frame to report it.
  Input::setMultiTouchEnabled(true);
  h.Frame();
  EXPECT_EQ(touchCounts.back(), 2);
  EXPECT_EQ(Input::touches()[1].fingerId, 1);
  // The pointer follows the first finger and is not the midpoint, which would be (15, 15).
  EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10));
}

TEST(KeyNames, NamesOfTheAutomationScriptMapToKeys) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  // Letter case is ignored, "back" is a second name for Escape, and unknown or empty names give
  // None.
  for (Case c : std::vector<Case>{{"escape", KeyCode::Escape}, {"Escape", KeyCode::Escape}, {"back", KeyCode::Escape},
                                  {"f", KeyCode::F}, {"SPACE", KeyCode::Space}, {"nokey", KeyCode::None},
                                  {"", KeyCode::None}}) {
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  }
  EXPECT_EQ(KeyName(KeyCode::Escape), "escape");
  EXPECT_EQ(KeyFromName(KeyName(KeyCode::D)), KeyCode::D);
}

}  // namespace
}  // namespace engine
