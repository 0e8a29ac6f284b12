// The game's glossy button look: drop shadow, dark rim, gradient body, bevel, gloss and a caption
// with outline. Shared by every skin so all screens press alike.
#pragma once

#include <string>

#include "content/Painter.h"
#include "platform/render/Texture.h"

namespace content {

enum class ButtonState { Normal, Hover, Active };

// Lighter (amount > 0) or darker (amount < 0) shade of a colour, alpha kept.
Color Shade(Color c, float amount);

// The button body in `body` (rounded by `radius`; half the height gives a pill, with a square
// body a disc). Hover brightens and glows, active darkens and sinks by a few pixels.
// Returns the body rectangle after the press offset, for placing the content.
Rect PaintButtonBody(Painter& p, Rect body, float radius, Color main, ButtonState state);

// Caption in the button's look: white with a dark outline of the main colour and a soft shadow.
void PaintCaption(Painter& p, const std::string& caption, Rect box, float pixelSize, Color main);

// Where the body sits in a button picture: a margin all round leaves room for the shadow (below)
// and the hover glow.
Rect ButtonBodyRect(int width, int height);

// A complete captioned button texture of the given pixel size.
engine::Texture PaintCaptionButton(std::string name, int width, int height, const std::string& caption, Color main,
                                   ButtonState state);

}  // namespace content
