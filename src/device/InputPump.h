// SDL events to the engine's input: fingers and the left mouse button become touches (the mouse
// is touch 0), Escape and the Android back key are the back key, closing the window asks to quit.
// SDL's own mouse-from-touch and touch-from-mouse copies are ignored so nothing counts twice.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

namespace device {

// Window points to framebuffer pixels (they differ on high-density screens).
struct PumpGeometry {
  int windowWidth = 1, windowHeight = 1;
  int pixelWidth = 1, pixelHeight = 1;
};

class InputPump {
 public:
  // Sets the SDL hints that stop SDL from copying touches to the mouse and back.
  static void ConfigureSdlHints();
  static engine::KeyCode KeyFromSdl(SDL_Keycode key);

  void Handle(const SDL_Event& event, const PumpGeometry& geometry);
  // Hands over everything since the last call as this frame's input.
  void EndFrame(engine::InputFrame& frame, float deltaTime);

  bool resized() const { return resized_; }
  void ClearResized() { resized_ = false; }
  bool mouseTouchActive() const { return mouseFinger_ >= 0; }

 private:
  int FingerIdFor(SDL_FingerID finger, bool create);
  int LowestFreeId() const;
  void CancelAll();
  void ReleaseFinger(SDL_FingerID finger);

  engine::TouchTracker tracker_;
  struct FingerSlot {
    SDL_FingerID sdl;
    int id;
  };
  std::vector<FingerSlot> fingers_;
  int mouseFinger_ = -1;  // touch id of the held left button, -1 when up
  // Ended ids are not handed out again until the tracker has reported their end (which can be
  // the frame after next, for a tap within one frame).
  struct EndedId {
    int id;
    int framesLeft;
  };
  std::vector<EndedId> ended_;
  void MarkEnded(int id) { ended_.push_back({id, 2}); }
  std::vector<engine::KeyCode> keysDown_;
  std::vector<engine::KeyCode> keysHeld_;
  bool quit_ = false;
  bool resized_ = false;
};

}  // namespace device
