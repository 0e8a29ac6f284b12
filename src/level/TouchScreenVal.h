// A touch area: turns the touches inside a screen rectangle into a drag vector. A plain object
// owned by the component that reads it (the controls, the mouse look), asked once a frame.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

class TouchScreenVal {
 public:
  // Screen pixels, origin bottom left, as touches report them.
  engine::Rect AreaTouch;
  // The reference point and the latest point of the finger that moved last, in pixels with y
  // measured from the top of the screen.
  engine::Vector2 controllerPositionTemp;
  engine::Vector2 controllerPositionNext;

  TouchScreenVal() = default;
  explicit TouchScreenVal(const engine::Rect& area) : AreaTouch(area) {}

  // True when a touch inside the area has just begun or rests without moving.
  bool OnTouchPress() const;
  // Each finger whose start this area saw drags from its own reference point; the drags of all
  // such fingers inside the area add up. A finger that began elsewhere, or before a frame the area
  // was not asked, moves nothing until it is lifted. With smoothing each reference follows its
  // finger halfway. Counted in the GUI's 1024 x 768 frame, so a swipe turns alike on every screen.
  engine::Vector2 OnDragDirection(bool smoothing);
  // The same drags, each with its y turned up, summed and normalised.
  engine::Vector2 OnTouchDirection(bool smoothing);
  // The area (when `area` is set) and two 50 x 50 markers on the latest and the reference point.
  void Draw(const engine::Texture* texture, bool area) const;

  // Bounds included on every side.
  bool Contains(engine::Vector2 touchPixels) const;

 private:
  struct Finger {
    int id = 0;
    engine::Vector2 reference;  // pixels, y from the top
  };
  // Walks this frame's touches once: starts, ends and drags (in frame units) of the fingers it owns.
  const std::vector<engine::Vector2>& Drags(bool smoothing);

  std::vector<Finger> fingers_;
  std::vector<engine::Vector2> drags_;  // kept between frames, so a steady frame allocates nothing
  long long lastFrame_ = -1;
};
