// A touch area: turns the touches inside a screen rectangle into a drag vector. A plain object
// owned by the component that reads it (the controls, the mouse look).
#pragma once

#include "platform/Math.h"
#include "platform/Texture.h"

class TouchScreenVal {
 public:
  // Screen pixels, origin bottom left, as touches report them.
  engine::Rect AreaTouch;
  // The reference point and the latest point, y measured from the top of the screen.
  engine::Vector2 controllerPositionTemp;
  engine::Vector2 controllerPositionNext;

  TouchScreenVal() = default;
  explicit TouchScreenVal(const engine::Rect& area) : AreaTouch(area) {}

  // True when a touch inside the area has just begun or rests without moving.
  bool OnTouchPress() const;
  // The last touch inside the area decides: its point minus the reference point. A touch that
  // has just begun only sets the reference. With smoothing the reference follows halfway.
  engine::Vector2 OnDragDirection(bool smoothing);
  // Every touch inside the area adds its offset (x added, y subtracted); the sum, normalised.
  engine::Vector2 OnTouchDirection(bool smoothing);
  // The area (when `area` is set) and two 50 x 50 markers on the latest and the reference point.
  void Draw(const engine::Texture* texture, bool area) const;

  // Bounds included on every side.
  bool Contains(engine::Vector2 touchPixels) const;
};
