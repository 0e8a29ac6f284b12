// The main menu's pictures: logo, dusk landscape, exit panel, loading card and its special buttons.
#pragma once

#include <string>

#include "content/ButtonArt.h"
#include "platform/render/Texture.h"

namespace content {

engine::Texture PaintLogo(int width, int height);
engine::Texture PaintMenuBackground(int width, int height);
// The exit dialogue's panel: title and question on top, room for the yes and no buttons below.
engine::Texture PaintExitPanel(int width, int height);
// "LOADING..." over a darkened copy of the backdrop.
engine::Texture PaintLoadingCard(const engine::Texture& backdrop);
// A pill with a coin stack on the left and "FREE COINS" on the right.
engine::Texture PaintFreeCoinsButton(int width, int height, Color main, ButtonState state);

enum class MenuIcon { Play, Rifle, Grid, Star, Gear, Flag };
// A rounded-square icon button with a caption under the icon (the wide Play button: icon left).
engine::Texture PaintIconButton(int width, int height, MenuIcon icon, const std::string& caption, Color main,
                                ButtonState state);

}  // namespace content
