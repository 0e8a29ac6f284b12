// The skins of the menu screens after the main menu, one per screen, each made once per process on
// first use like the main menu's (the references stay valid for the process). Names are the
// screens' field names; where one scene holds several members (the six ladders), the member's
// pictures carry its name after an underscore ("map1_Stag", "labelBG_Wolf").
//
// AnimalSelection: textures "bg"; styles "huntbtn", "RightArrowStyle", "LeftArrowStyle", "backbutton".
// LevelSelection:  textures "map1_<Animal>", "labelBG_<Animal>", "cashbg", "cashtexture"; styles
//                  "menustyle", "coinstyle", "levelstyle1" ... "levelstyle8", "lockedstyle".
// Career:          textures "map1" ... "map4", "lvldestex", "warningpopup", "success", "inappbox",
//                  "coinpanel"; styles "closestyle", "menustyle", "inappstyle", "warningstyle",
//                  "Labelstyle", "playstyle", "buytyle", "headlinestyle", "coinstyle", "rewardstyle",
//                  "levelstyle1" ... "levelstyle25", "get400coins", "get800coins", "get1200coins".
// GunShop:         textures "labelBG", "DescriptionBG", "inappbox", "cashbg"; styles "nextbtn",
//                  "previousbtn", "backbtn", "cashstyle", "lblstyle", "Descriptionstyle",
//                  "DescriptionTextstyle", "equipStyle", "equipedStyle", "buyStyle1", "adsReward",
//                  "closestyle", "priceStyle", "get1000coins", "get5000coins", "get10000coins".
// QuickLevels:     textures "bg", "level1" ... "level8", "locked"; styles "SelectLevelStyle",
//                  "homestyle", "NextButton", "PrevButton".
// A button style's pictures are "<style>_normal" and "<style>_active" (a touch screen has no hover).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content {

enum class ScreenSkin { AnimalSelection, LevelSelection, Career, GunShop, QuickLevels };

const engine::Texture& SkinTexture(ScreenSkin skin, std::string_view name);
const engine::GuiStyle& SkinStyle(ScreenSkin skin, std::string_view name);
std::vector<std::string> SkinTextureNames(ScreenSkin skin);
std::vector<std::string> SkinStyleNames(ScreenSkin skin);
// The size in virtual units a texture of the skin is painted for; zero for unknown names.
engine::Vector2 SkinVirtualSize(ScreenSkin skin, std::string_view textureName);

}  // namespace content
