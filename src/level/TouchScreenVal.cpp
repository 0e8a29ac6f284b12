#include "level/TouchScreenVal.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// The frame the GUI lays every screen out in.
constexpr float kFrameWidth = 1024, kFrameHeight = 768;

float ScreenHeight() { return float(Screen::size().height); }

}  // namespace

bool TouchScreenVal::Contains(Vector2 p) const {
  return p.x >= AreaTouch.x && p.x <= AreaTouch.x + AreaTouch.width && p.y >= AreaTouch.y &&
         p.y <= AreaTouch.y + AreaTouch.height;
}

bool TouchScreenVal::OnTouchPress() const {
  for (const Touch& t : Input::touches())
    if (Contains(t.position) && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Stationary)) return true;
  return false;
}

const std::vector<Vector2>& TouchScreenVal::Drags(bool smoothing) {
  // A frame not seen may have held a finger's start or its end: no reference is to be trusted.
  const long long frame = Time::frameCount();
  if (frame > lastFrame_ + 1) fingers_.clear();
  lastFrame_ = frame;

  const ScreenSize screen = Screen::size();
  const Vector2 toFrame{kFrameWidth / float(std::max(screen.width, 1)),
                        kFrameHeight / float(std::max(screen.height, 1))};
  const float h = float(screen.height);
  drags_.clear();
  for (const Touch& t : Input::touches()) {
    auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == t.fingerId; });
    const bool inside = Contains(t.position);
    const Vector2 p{t.position.x, h - t.position.y};
    if (t.phase == TouchPhase::Began) {
      if (finger != fingers_.end()) fingers_.erase(finger);
      if (!inside) continue;
      fingers_.push_back({t.fingerId, p});
      controllerPositionNext = controllerPositionTemp = p;
      continue;
    }
    if (finger == fingers_.end()) continue;
    // Out of the area the finger is no longer this area's, even when it slides back.
    if (!inside) {
      fingers_.erase(finger);
      continue;
    }
    const Vector2 d = p - finger->reference;
    drags_.push_back({d.x * toFrame.x, d.y * toFrame.y});
    if (smoothing) finger->reference += d / 2.0f;
    controllerPositionNext = p;
    controllerPositionTemp = finger->reference;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) fingers_.erase(finger);
  }
  return drags_;
}

Vector2 TouchScreenVal::OnDragDirection(bool smoothing) {
  Vector2 sum;
  for (const Vector2& d : Drags(smoothing)) sum += d;
  return sum;
}

Vector2 TouchScreenVal::OnTouchDirection(bool smoothing) {
  Vector2 sum;
  for (const Vector2& d : Drags(smoothing)) sum += Vector2{d.x, -d.y};
  const float m = sum.magnitude();
  return m > 1e-5f ? sum / m : Vector2{};
}

void TouchScreenVal::Draw(const Texture* texture, bool area) const {
  // The area is kept with the origin at the bottom left; the GUI's origin is the top left.
  const float h = ScreenHeight();
  if (area) GUI::DrawTexture(Rect(AreaTouch.x, h - AreaTouch.y - AreaTouch.height, AreaTouch.width, AreaTouch.height), texture);
  GUI::DrawTexture(Rect(controllerPositionNext.x - 25, controllerPositionNext.y - 25, 50, 50), texture);
  GUI::DrawTexture(Rect(controllerPositionTemp.x - 25, controllerPositionTemp.y - 25, 50, 50), texture);
}
