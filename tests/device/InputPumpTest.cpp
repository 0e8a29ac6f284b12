/*
 * Feeds hand-built SDL events to the input pump and checks the touches, keys and quit request that
 * come out per frame. Small builders make zeroed events with just the fields a test needs, and the
 * Pump wrapper hands them over in order, then closes the frame. The pump keeps its state between
 * frames, so the order of Frame calls within a test is part of the test: a touch begins in one
 * call, is held or moved in later ones and leaves the list after its end has been reported.
 */
#include "device/InputPump.h"

#include <gtest/gtest.h>

namespace device {
namespace {

using engine::KeyCode;
using engine::TouchPhase;

// A window of 512x384 points backed by 1024x768 pixels, as on a high-density screen.
const PumpGeometry kHiDpi{512, 384, 1024, 768};

// x and y are window points counted from the top left, as SDL gives them, not pixels. The default
// which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks a press that SDL made up from a
// finger.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from its top left, so 0.5, 0.5 is the centre at any size.
// The default device number only has to differ from SDL_MOUSE_TOUCHID, which marks a finger made
// up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL sends further key-down events with repeat set while a key stays pressed, so a test of
// auto-repeat passes both down and repeat as true.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Keeps one InputPump alive across frames, so touches and held keys carry over from one Frame call
// to the next.
struct Pump {
  InputPump pump;
  // Handles the events in the order listed, then lets EndFrame fill a fresh InputFrame for a step
  // of a sixtieth of a second. An empty list is a frame in which nothing happened, which still
  // moves touches on to their next phase.
  engine::InputFrame Frame(std::initializer_list<SDL_Event> events, const PumpGeometry& g = kHiDpi) {
    for (const SDL_Event& e : events) pump.Handle(e, g);
    engine::InputFrame frame;
    pump.EndFrame(frame, 1.0f / 60.0f);
    return frame;
  }
};

TEST(InputPump, LeftMouseButtonIsTouchZeroInPixelsFromTheBottomLeft) {
  Pump p;
  auto began = p.Frame({MouseButton(true, 100, 50)});
  ASSERT_EQ(began.touches.size(), 1u);
  EXPECT_EQ(began.touches[0].fingerId, 0);
  EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
  // Points double to pixels; y flips: 768 - 50 * 2.
  EXPECT_FLOAT_EQ(began.touches[0].position.x, 200);
  EXPECT_FLOAT_EQ(began.touches[0].position.y, 668);

  auto moved = p.Frame({MouseMotion(110, 60)});
  ASSERT_EQ(moved.touches.size(), 1u);
  EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
  // 110 * 2 = 220 across and 768 - 60 * 2 = 648 up. The pointer went down the window, so the
  // delta's y is negative: 648 - 668 = -20.
  EXPECT_FLOAT_EQ(moved.touches[0].position.x, 220);
  EXPECT_FLOAT_EQ(moved.touches[0].position.y, 648);
  EXPECT_FLOAT_EQ(moved.touches[0].deltaPosition.x, 20);
  EXPECT_FLOAT_EQ(moved.touches[0].deltaPosition.y, -20);

  auto held = p.Frame({});
  ASSERT_EQ(held.touches.size(), 1u);
  EXPECT_EQ(held.touches[0].phase, TouchPhase::Stationary);

  auto ended = p.Frame({MouseButton(false, 110, 60)});
  ASSERT_EQ(ended.touches.size(), 1u);
  EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
  // An ended touch is reported in one frame and is gone from the next.
  EXPECT_TRUE(p.Frame({}).touches.empty());
}

// A touch needs a press of the left button first: hovering, another button or a lone release must
// leave the list empty.
TEST(InputPump, MouseWithoutTheLeftButtonIsNoTouch) {
  Pump p;
  EXPECT_TRUE(p.Frame({MouseMotion(10, 10)}).touches.empty());
  EXPECT_TRUE(p.Frame({MouseButton(true, 10, 10, 0, SDL_BUTTON_RIGHT)}).touches.empty());
  EXPECT_TRUE(p.Frame({MouseButton(false, 10, 10)}).touches.empty());  // release never pressed
}

TEST(InputPump, SdlCopiesBetweenTouchAndMouseCountOnce) {
  Pump p;
  // A real finger and the mouse press SDL makes up from it; then a real click and its made-up finger.
  auto frame = p.Frame({Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), MouseButton(true, 256, 192, SDL_TOUCH_MOUSEID),
                        MouseMotion(260, 192, SDL_TOUCH_MOUSEID)});
  // Had the made-up mouse events counted, there would be a second touch, or this one would have
  // followed the motion to 260 * 2 = 520. The finger alone gives 0.5 * 1024 = 512 and 768 - 0.5 *
  // 768 = 384.
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_FLOAT_EQ(frame.touches[0].position.x, 512);
  EXPECT_FLOAT_EQ(frame.touches[0].position.y, 384);

  auto up = p.Frame({Finger(SDL_FINGERUP, 42, 0.5f, 0.5f), MouseButton(false, 256, 192, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(up.touches.size(), 1u);
  EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
  // Stops the test if the finger is still listed, since the click below must find id 0 free.
  ASSERT_TRUE(p.Frame({}).touches.empty());

  // The other direction: here the mouse event is the real one and the finger carrying
  // SDL_MOUSE_TOUCHID is the copy to ignore.
  auto click = p.Frame({MouseButton(true, 10, 10), Finger(SDL_FINGERDOWN, 0, 0.02f, 0.03f, SDL_MOUSE_TOUCHID)});
  ASSERT_EQ(click.touches.size(), 1u);
  EXPECT_EQ(click.touches[0].fingerId, 0);
}

// SDL's finger ids can be any number, while the game sees the lowest id not in use: 1001 becomes 0
// and 1002 becomes 1.
TEST(InputPump, FingersGetSmallDistinctIdsThatAreReusedOnlyAfterTheirEnd) {
  Pump p;
  auto two = p.Frame({Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 1002, 0.75f, 1.0f)});
  ASSERT_EQ(two.touches.size(), 2u);
  EXPECT_EQ(two.touches[0].fingerId, 0);
  EXPECT_EQ(two.touches[1].fingerId, 1);
  EXPECT_FLOAT_EQ(two.touches[1].position.x, 768);
  // A finger at y = 1.0 is at the bottom edge of the window, which is 0 once y counts from the
  // bottom.
  EXPECT_FLOAT_EQ(two.touches[1].position.y, 0);

  // The first finger lifts and a third lands in the same frame: it must not take id 0 while 0 ends.
  auto swap = p.Frame({Finger(SDL_FINGERUP, 1001, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f)});
  // The ending finger 0, the resting finger 1 and the new one, which gets 2 because 0 and 1 are
  // both still taken.
  ASSERT_EQ(swap.touches.size(), 3u);
  EXPECT_EQ(swap.touches[0].fingerId, 0);
  EXPECT_EQ(swap.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(swap.touches[2].fingerId, 2);
  EXPECT_EQ(swap.touches[2].phase, TouchPhase::Began);

  p.Frame({});
  auto again = p.Frame({Finger(SDL_FINGERDOWN, 1004, 0.1f, 0.1f)});
  // Fingers 1 and 2 are still down. The newcomer takes the freed id 0 yet stands last, so the list
  // is in order of arrival and not sorted by id.
  ASSERT_EQ(again.touches.size(), 3u);
  EXPECT_EQ(again.touches.back().fingerId, 0);

  // Motion of a finger that never went down is ignored.
  auto stray = p.Frame({Finger(SDL_FINGERMOTION, 999, 0.3f, 0.3f)});
  EXPECT_EQ(stray.touches.size(), 3u);
}

// A frame reports one phase per touch, so a press and release in the same frame are spread over
// two: Began now, Ended in the next. Without that the game would never see the tap start.
TEST(InputPump, TapWithinOneFrameBeginsThenEnds) {
  Pump p;
  auto tap = p.Frame({MouseButton(true, 100, 100), MouseButton(false, 100, 100)});
  ASSERT_EQ(tap.touches.size(), 1u);
  EXPECT_EQ(tap.touches[0].phase, TouchPhase::Began);
  // A new press right away gets another id while 0 is still to report its end.
  auto next = p.Frame({MouseButton(true, 50, 50)});
  ASSERT_EQ(next.touches.size(), 2u);
  EXPECT_EQ(next.touches[0].fingerId, 0);
  EXPECT_EQ(next.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(next.touches[1].fingerId, 1);
  EXPECT_EQ(next.touches[1].phase, TouchPhase::Began);
}

TEST(InputPump, LosingFocusCancelsTouchesAndHeldKeys) {
  Pump p;
  p.Frame({MouseButton(true, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Key(true, SDLK_w)});
  auto lost = p.Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  ASSERT_EQ(lost.touches.size(), 2u);
  // Canceled rather than Ended, so that game code can tell an interrupted touch from a deliberate
  // release. The mouse and the finger are treated alike.
  for (const auto& t : lost.touches) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(lost.keysHeld.empty());
  // The release that follows after focus comes back is not a second end.
  EXPECT_TRUE(p.Frame({MouseButton(false, 10, 10)}).touches.empty());
}

// The back key shares Escape's code, so game code handles both as one. Keys without an entry give
// None.
TEST(InputPump, KeysMapToTheGamesKeyCodes) {
  const std::pair<SDL_Keycode, KeyCode> table[] = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_f, KeyCode::F},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},  {SDLK_LEFT, KeyCode::Left},
      {SDLK_w, KeyCode::W},           {SDLK_d, KeyCode::D},            {SDLK_z, KeyCode::None},
      {SDLK_F1, KeyCode::None}};
  for (const auto& [sdl, key] : table) EXPECT_EQ(InputPump::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST(InputPump, KeyDownIsReportedOnceAndHeldUntilReleased) {
  Pump p;
  auto down = p.Frame({Key(true, SDLK_AC_BACK), Key(true, SDLK_f)});
  EXPECT_EQ(down.keysDown, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::F}));
  EXPECT_EQ(down.keysHeld.size(), 2u);

  auto repeat = p.Frame({Key(true, SDLK_f, true)});
  // Auto-repeat is not a new press, but the key remains in keysHeld together with Escape from the
  // frame before.
  EXPECT_TRUE(repeat.keysDown.empty());
  EXPECT_EQ(repeat.keysHeld.size(), 2u);

  auto up = p.Frame({Key(false, SDLK_AC_BACK)});
  // Releasing the back key removes the Escape it was mapped to and leaves F held.
  EXPECT_EQ(up.keysHeld, (std::vector<KeyCode>{KeyCode::F}));

  // Down and up between two frames still counts as went down.
  auto quick = p.Frame({Key(true, SDLK_ESCAPE), Key(false, SDLK_ESCAPE)});
  EXPECT_EQ(quick.keysDown, (std::vector<KeyCode>{KeyCode::Escape}));
  // A key that maps to None is left out altogether instead of being listed as None.
  EXPECT_TRUE(p.Frame({Key(true, SDLK_z)}).keysDown.empty());
}

TEST(InputPump, ClosingTheWindowAsksToQuitAndResizingIsNoticed) {
  Pump p;
  EXPECT_FALSE(p.Frame({}).quitRequested);
  auto resized = p.Frame({Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_FALSE(resized.quitRequested);
  // Read after EndFrame has run, so closing the frame must not clear the flag.
  EXPECT_TRUE(p.pump.resized());
  EXPECT_TRUE(p.Frame({Window(SDL_WINDOWEVENT_CLOSE)}).quitRequested);

  // A fresh pump, because the first has already been asked to quit and could not show that
  // SDL_QUIT does it too.
  Pump q;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(q.Frame({quit}).quitRequested);
}

}  // namespace
}  // namespace device
