#include "platform/gui/ScreenTexture.h"

#include "platform/core/GameObject.h"

namespace engine {

Rect ScreenTexture::ScreenRect(ScreenSize screen) const {
  Vector3 p = transform().position();
  Vector3 s = transform().localScale();
  float w = float(screen.width), h = float(screen.height);
  return {p.x * w + pixelInset.x, p.y * h + pixelInset.y, s.x * w + pixelInset.width, s.y * h + pixelInset.height};
}

bool ScreenTexture::HitTest(Vector2 pixels, ScreenSize screen) const {
  // A hidden element takes no touches: a finger resting where it was is not on it.
  if (!isActiveAndEnabled()) return false;
  Rect r = ScreenRect(screen);
  return pixels.x >= r.x && pixels.x < r.x + r.width && pixels.y >= r.y && pixels.y < r.y + r.height;
}

}  // namespace engine
