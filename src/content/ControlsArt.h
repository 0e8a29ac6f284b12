// The hunt's aim-and-fire pictures: the fire and zoom buttons, the fire pad under the fire button
// (normal and pressed), the hip-fire crosshair and the full-frame scope picture. Sizes in pixels.
#pragma once

#include "content/ButtonArt.h"
#include "platform/render/Texture.h"

namespace content {

// A round button with a cartridge and muzzle flash (fire) or a scope with a plus (zoom), with its
// caption under the icon.
enum class ControlIcon { Fire, Zoom };
engine::Texture PaintControlButton(int width, int height, ControlIcon icon, ButtonState state);
// The soft ring the fire button sits on; pressed it glows hot.
engine::Texture PaintFirePad(int width, int height, bool pressed);
// Thin cross with a centre gap and dot, white with a dark edge so it reads on sky and grass.
engine::Texture PaintCrosshair(int size);
// Black outside the lens, a dark rim with a soft inner shadow, a duplex reticle with range marks.
engine::Texture PaintScopePicture(int width, int height);

}  // namespace content
