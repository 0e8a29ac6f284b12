#include "level/TouchScreenVal.h"

#include "platform/Engine.h"
#include "platform/Gui.h"
#include "platform/Input.h"

using namespace engine;

namespace {

float ScreenHeight() { return float(Engine::current().screenSize().height); }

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

Vector2 TouchScreenVal::OnDragDirection(bool smoothing) {
  Vector2 result;
  const float h = ScreenHeight();
  for (const Touch& t : Input::touches()) {
    if (!Contains(t.position)) continue;
    const Vector2 p{t.position.x, h - t.position.y};
    if (t.phase == TouchPhase::Began) {
      controllerPositionNext = controllerPositionTemp = p;
      continue;
    }
    controllerPositionNext = p;
    result = p - controllerPositionTemp;
    if (smoothing) controllerPositionTemp += (p - controllerPositionTemp) / 2.0f;
  }
  return result;
}

Vector2 TouchScreenVal::OnTouchDirection(bool smoothing) {
  Vector2 sum;
  const float h = ScreenHeight();
  for (const Touch& t : Input::touches()) {
    if (!Contains(t.position)) continue;
    const Vector2 p{t.position.x, h - t.position.y};
    if (t.phase == TouchPhase::Began) {
      controllerPositionNext = controllerPositionTemp = p;
      continue;
    }
    controllerPositionNext = p;
    const Vector2 d = p - controllerPositionTemp;
    sum.x += d.x;
    sum.y -= d.y;
    if (smoothing) controllerPositionTemp += (p - controllerPositionTemp) / 2.0f;
  }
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
