// Touches with phases and the keys that went down this frame. Pixel positions have their origin at
// the bottom left, as the touch screen reports them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the last frame
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The back key of a phone is Escape.
enum class KeyCode { None, Escape, Back = Escape, F, P, R, Space, Return, Tab, Left, Right, Up, Down, W, A, S, D };

KeyCode KeyFromName(std::string_view name);  // "escape", "f", ...; None when unknown
std::string_view KeyName(KeyCode key);

struct InputFrame {
  std::vector<Touch> touches;
  std::vector<KeyCode> keysDown;  // went down this frame
  std::vector<KeyCode> keysHeld;
  bool quitRequested = false;     // the window was closed
};

// Turns raw finger events into per-frame touches with phases: a finger that did not move this
// frame is stationary; one that went up is reported once as ended, then dropped.
class TouchTracker {
 public:
  void Down(int fingerId, Vector2 pixels);
  void Move(int fingerId, Vector2 pixels);
  void Up(int fingerId, Vector2 pixels);
  void Cancel(int fingerId);
  bool IsDown(int fingerId) const;
  // The touches of the frame now starting; call once per frame.
  std::vector<Touch> NextFrame(float deltaTime);

 private:
  struct Finger {
    int id;
    Vector2 position;
    Vector2 lastReported;
    bool began = true;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
    bool reported = false;  // its ended phase has been reported
  };
  std::vector<Finger> fingers_;
};

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static std::span<const Touch> touches();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool on);
  // The first finger's position, or the last one seen (pixels, origin bottom-left).
  static Vector2 pointerPosition();
};

}  // namespace engine
