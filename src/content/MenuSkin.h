// Everything the main menu ("Newmenu") shows: logo, backdrop, exit panel, loading card, the
// captioned button styles and the pressable buttons' textures. Made once per process on first use;
// the references stay valid for the process.
//
// Texture names: "logo", "exitbg", "menubackground", "loadingimage";
// "<style>_normal", "<style>_hover", "<style>_active" for every style below;
// "<button>_normal", "<button>_hover" for playbutton, weaponbutton, careerbutton, morebutton, ratebutton,
// settingbutton.
// Style names: "playstyle", "ratestyle", "morestyle", "freecoins", "yesstyle", "nostyle".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content::MenuSkin {

const engine::Texture& Texture(std::string_view name);
const engine::GuiStyle& Style(std::string_view name);
std::vector<std::string> TextureNames();
std::vector<std::string> StyleNames();

// The body colour of a style's or pressable button's normal texture ("playstyle", "playbutton"),
// so a screenshot can be searched for the button. Unknown names give transparent black.
engine::Color MainColor(std::string_view name);
// What a style or a button's texture says on it ("playstyle": "PLAY", "ratebutton_hover":
// "RATE", "freecoins": "FREE COINS"), so a screen can be read for its buttons; "" for the rest.
std::string_view Caption(std::string_view name);
// The size in virtual units a texture is designed to be drawn at (its pixels / the skin scale;
// the full-screen pictures: the 1024 x 768 frame). Zero for unknown names.
engine::Vector2 VirtualSize(std::string_view textureName);

const engine::Texture& Logo();
const engine::Texture& ExitBackground();
const engine::Texture& MenuBackground();
const engine::Texture& LoadingImage();

// The pressable buttons by component name ("PlayButton", "WeaponButton", "CareerButton",
// "MoreButton", "RateButton", "SettingButton"); both null for an unknown component (logged).
struct PressableTextures {
  const engine::Texture* normal = nullptr;
  const engine::Texture* hover = nullptr;
};
PressableTextures Pressable(std::string_view component);

}  // namespace content::MenuSkin
