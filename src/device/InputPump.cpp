/*
 * Translates SDL events into touches and keys, collecting them between calls to EndFrame. Mouse
 * and fingers draw their touch ids from one pool and feed one tracker, in framebuffer pixels with
 * the origin at the bottom left. Handle is to be called for the events of a frame, then EndFrame
 * once to hand them over. An ended id stays reserved for two EndFrame calls, so a new touch cannot
 * be confused with one still being reported.
 */
#include "device/InputPump.h"

#include <algorithm>

namespace device {

using engine::KeyCode;
using engine::Vector2;

void InputPump::ConfigureSdlHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The back key of a phone arrives as SDLK_AC_BACK instead of quitting the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

KeyCode InputPump::KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_f: return KeyCode::F;
    case SDLK_p: return KeyCode::P;
    case SDLK_r: return KeyCode::R;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    default: return KeyCode::None;
  }
}

namespace {

// Window points, origin top-left, to framebuffer pixels, origin bottom-left.
Vector2 MousePixels(int x, int y, const PumpGeometry& g) {
  // A window size of 0 counts as 1, which avoids dividing by zero.
  const float sx = float(g.pixelWidth) / float(std::max(g.windowWidth, 1));
  const float sy = float(g.pixelHeight) / float(std::max(g.windowHeight, 1));
  // In an 800x600 window with 1600x1200 pixels, y = 150 becomes 1200 - 300 = 900.
  return {float(x) * sx, float(g.pixelHeight) - float(y) * sy};
}

// Finger positions come normalised to the window.
Vector2 FingerPixels(float x, float y, const PumpGeometry& g) {
  return {x * float(g.pixelWidth), (1.0f - y) * float(g.pixelHeight)};
}

}  // namespace

// Skips ids held by the mouse, by fingers and by touches that ended recently. The mouse gets 0
// only when 0 is free. The search ends because those lists are finite.
int InputPump::LowestFreeId() const {
  for (int id = 0;; ++id) {
    const bool used = id == mouseFinger_ ||
                      std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerSlot& f) { return f.id == id; }) ||
                      std::any_of(ended_.begin(), ended_.end(), [&](const EndedId& e) { return e.id == id; });
    if (!used) return id;
  }
}

// Returns the finger's existing id; for an unknown finger, -1 or a newly reserved id, depending on
// `create`.
int InputPump::FingerIdFor(SDL_FingerID finger, bool create) {
  for (const FingerSlot& f : fingers_)
    if (f.sdl == finger) return f.id;
  if (!create) return -1;
  const int id = LowestFreeId();
  fingers_.push_back({finger, id});
  return id;
}

void InputPump::ReleaseFinger(SDL_FingerID finger) {
  // The id must be marked ended before its slot is erased, or it would be free at once.
  for (const FingerSlot& f : fingers_)
    if (f.sdl == finger) MarkEnded(f.id);
  std::erase_if(fingers_, [&](const FingerSlot& f) { return f.sdl == finger; });
}

// Cancels touches instead of lifting them, so the tracker can tell a lost touch from a finished
// one. Presses already gathered in keysDown_ stay for the next EndFrame.
void InputPump::CancelAll() {
  for (const FingerSlot& f : fingers_) {
    tracker_.Cancel(f.id);
    MarkEnded(f.id);
  }
  fingers_.clear();
  if (mouseFinger_ >= 0) {
    tracker_.Cancel(mouseFinger_);
    MarkEnded(mouseFinger_);
  }
  mouseFinger_ = -1;
  keysHeld_.clear();
}

void InputPump::Handle(const SDL_Event& event, const PumpGeometry& geometry) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: resized_ = true; break;
        // A touch or held key whose release we will never see must not stay down.
        case SDL_WINDOWEVENT_FOCUS_LOST: CancelAll(); break;
        default: break;
      }
      break;

    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // A second press while the button is held keeps the first touch.
      if (mouseFinger_ < 0) {
        mouseFinger_ = LowestFreeId();
        tracker_.Down(mouseFinger_, MousePixels(event.button.x, event.button.y, geometry));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || mouseFinger_ < 0) break;
      tracker_.Move(mouseFinger_, MousePixels(event.motion.x, event.motion.y, geometry));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseFinger_ < 0) break;
      tracker_.Up(mouseFinger_, MousePixels(event.button.x, event.button.y, geometry));
      MarkEnded(mouseFinger_);
      mouseFinger_ = -1;
      break;

    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (FingerIdFor(event.tfinger.fingerId, false) >= 0) break;  // already down
      tracker_.Down(FingerIdFor(event.tfinger.fingerId, true), FingerPixels(event.tfinger.x, event.tfinger.y, geometry));
      break;
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Motion from a finger with no slot, such as one cancelled on focus loss, is ignored: it
      // must come down again to count.
      const int id = FingerIdFor(event.tfinger.fingerId, false);
      if (id >= 0) tracker_.Move(id, FingerPixels(event.tfinger.x, event.tfinger.y, geometry));
      break;
    }
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const int id = FingerIdFor(event.tfinger.fingerId, false);
      if (id < 0) break;
      tracker_.Up(id, FingerPixels(event.tfinger.x, event.tfinger.y, geometry));
      ReleaseFinger(event.tfinger.fingerId);
      break;
    }

    case SDL_KEYDOWN: {
      const KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      // Repeats count as held, so a key still down after focus loss is held again without a new
      // press.
      if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) keysHeld_.push_back(key);
      // Auto-repeat is not a new press.
      if (!event.key.repeat && std::find(keysDown_.begin(), keysDown_.end(), key) == keysDown_.end())
        keysDown_.push_back(key);
      break;
    }
    // Unmapped keys give None, which is never in the list, so nothing is erased.
    case SDL_KEYUP: std::erase(keysHeld_, KeyFromSdl(event.key.keysym.sym)); break;
    default: break;
  }
}

void InputPump::EndFrame(engine::InputFrame& frame, float deltaTime) {
  // The tracker advances before the countdown. An id marked with 2 drops to 1 at this call and is
  // freed at the next.
  frame.touches = tracker_.NextFrame(deltaTime);
  for (EndedId& e : ended_) --e.framesLeft;
  std::erase_if(ended_, [](const EndedId& e) { return e.framesLeft <= 0; });
  // Presses last one frame, so they are moved out; held keys are copied below because they carry
  // on until released.
  frame.keysDown = std::move(keysDown_);
  keysDown_.clear();
  frame.keysHeld = keysHeld_;
  // Never reset, so a request to quit shows in every later frame.
  frame.quitRequested = quit_;
}

}  // namespace device
