// Everything the hunt's HUD shows, by the names of the HUD's fields. Made once per process on first
// use; the references stay valid for the process.
//
// Textures: "gameoverTexture", "pausedTexture", "completedtext", "failedtext", "counterbg",
// "healthbg", "Startbg", "upgradeweapongtexture"; "<style>_normal", "<style>_hover", "<style>_active"
// for every button style.
// Button styles: "upgradebtn", "pausebtn", "homestyle", "resumestyle", "retrystyle", "nextstyle",
// "startstyle". Text styles: "rewardstyle", "textstyle", "Timerstyle", "countstyle".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content::HudSkin {

const engine::Texture& Texture(std::string_view name);
const engine::GuiStyle& Style(std::string_view name);
std::vector<std::string> TextureNames();
std::vector<std::string> StyleNames();
std::vector<std::string> ButtonStyleNames();
std::vector<std::string> TextStyleNames();

// The size in virtual units of the rectangle the HUD draws a texture in (a button's state
// pictures: the button's rectangle). Zero for unknown names.
engine::Vector2 VirtualSize(std::string_view textureName);
// The body colour of a button style, transparent black for other names.
engine::Color MainColor(std::string_view style);

}  // namespace content::HudSkin
