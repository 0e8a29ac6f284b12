// A textured element in screen space (a loading picture, a pressable menu button). Its object's
// position x, y place it in viewport fractions (origin bottom-left), z orders the drawing, its
// scale x, y add viewport fractions to the size, and pixelInset adds pixels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Device.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class ScreenTexture : public Component {
 public:
  const Texture* texture = nullptr;
  Color color = Color::white();
  Rect pixelInset;  // x, y from the anchor, origin bottom-left

  // Pixels, origin bottom-left.
  Rect ScreenRect(ScreenSize screen) const;
  // False while the element is disabled or its object inactive.
  bool HitTest(Vector2 pixelsBottomLeft, ScreenSize screen) const;
};

}  // namespace engine
