/*
 * Serves the menu's textures and button styles by name from a single catalogue, and answers
 * questions about them from the same tables that describe them. Catalog() turns the tables into
 * named recipes on its first call, and Texture, Style, the four picture shorthands and Pressable
 * all go through it. MainColor and Caption read only the tables, while VirtualSize also asks the
 * catalogue whether a button's texture exists. A new row in a table therefore reaches both the
 * painting and the lookups.
 */
#include "content/MenuSkin.h"

#include <cmath>

#include "content/MenuArt.h"
#include "content/SkinCatalog.h"
#include "platform/core/Log.h"

namespace content::MenuSkin {

namespace {

// The captioned buttons of the immediate-mode menu, at their rectangles' virtual sizes.
struct CaptionButton {
  const char* style;
  const char* caption;
  float width, height;
  Color main;
};
// The style name doubles as the prefix of the button's state pictures. Sizes are virtual units and
// become pixels through Px.
const CaptionButton kCaptionButtons[] = {
    {"playstyle", "PLAY", 342, 119, {0.28f, 0.72f, 0.16f}},
    {"ratestyle", "RATE", 278, 102, {0.98f, 0.55f, 0.10f}},
    {"morestyle", "MORE", 278, 102, {0.16f, 0.48f, 0.92f}},
    {"yesstyle", "YES", 230, 70, {0.10f, 0.66f, 0.60f}},
    {"nostyle", "NO", 230, 70, {0.86f, 0.18f, 0.16f}},
};
// Free coins has its own painter, so it stands outside the table, and each lookup below needs a
// separate check for it.
constexpr float kFreeCoinsWidth = 232, kFreeCoinsHeight = 129;
constexpr Color kFreeCoinsMain{0.58f, 0.26f, 0.82f};

// The pressable screen-element buttons: normal and hover pictures.
struct PressableButton {
  // Two names for one button: Pressable looks it up by component, while its textures are named
  // after prefix.
  const char* component;
  const char* prefix;
  MenuIcon icon;
  const char* caption;
  float width, height;
  Color main;
};
const PressableButton kPressables[] = {
    {"PlayButton", "playbutton", MenuIcon::Play, "ANIMALS", 220, 100, {0.10f, 0.68f, 0.32f}},
    {"WeaponButton", "weaponbutton", MenuIcon::Rifle, "WEAPONS", 120, 120, {0.80f, 0.16f, 0.45f}},
    {"CareerButton", "careerbutton", MenuIcon::Flag, "CAREER", 120, 120, {0.92f, 0.45f, 0.10f}},
    {"MoreButton", "morebutton", MenuIcon::Grid, "MORE", 120, 120, {0.10f, 0.62f, 0.85f}},
    {"RateButton", "ratebutton", MenuIcon::Star, "RATE", 120, 120, {0.96f, 0.76f, 0.12f}},
    {"SettingButton", "settingbutton", MenuIcon::Gear, "SETTINGS", 120, 120, {0.45f, 0.52f, 0.58f}},
};

constexpr float kFrameWidth = 1024, kFrameHeight = 768;
// Gives 1536 x 1152 pixels for the 1024 x 768 frame. These pictures use this factor instead of Px.
constexpr float kPictureScale = 1.5f;  // full-screen pictures: fine detail matters less than memory

int Px(float units) { return SkinPixels(units); }

// Several recipes call Catalog() or Texture() themselves, so they may run only once this
// initialiser has returned. Running one inside it would re-enter the initialisation of the static.
SkinCatalog& Catalog() {
  static SkinCatalog catalog = [] {
    std::vector<TextureRecipe> textures;
    std::vector<StyleRecipe> styles;
    textures.push_back({"logo", [] { return PaintLogo(Px(542), Px(300)); }});
    textures.push_back({"exitbg", [] { return PaintExitPanel(Px(562), Px(350)); }});
    textures.push_back({"menubackground", [] {
                          return PaintMenuBackground(int(kFrameWidth * kPictureScale), int(kFrameHeight * kPictureScale));
                        }});
    // Fetches the backdrop by name through the catalogue, so the card is made from the menu's own
    // picture and the "menubackground" recipe must keep that name.
    textures.push_back({"loadingimage", [] { return PaintLoadingCard(Texture("menubackground")); }});

    for (const auto& b : kCaptionButtons) {
      // The row is captured by value, so the recipe doesn't hold a reference to the loop variable.
      AddStatePictures(textures, b.style, kStatePictures, [b](ButtonState state) {
        return PaintCaptionButton("", Px(b.width), Px(b.height), b.caption, b.main, state);
      });
      // The second argument is in virtual units, unlike the pixel sizes of the pictures: 119 * 0.4
      // = 47.6 for "playstyle".
      styles.push_back({b.style, [b] { return Catalog().CaptionedButtonStyle(b.style, b.height * 0.4f); }});
    }
    AddStatePictures(textures, "freecoins", kStatePictures, [](ButtonState state) {
      return PaintFreeCoinsButton(Px(kFreeCoinsWidth), Px(kFreeCoinsHeight), kFreeCoinsMain, state);
    });
    styles.push_back({"freecoins", [] { return Catalog().CaptionedButtonStyle("freecoins", kFreeCoinsHeight * 0.3f); }});

    // Pressables only swap normal and hover.
    const std::span<const StatePicture> pressableStates(kStatePictures, 2);
    // The first two entries of kStatePictures have to be normal and hover, because Pressable asks
    // for exactly those two suffixes.
    for (const auto& b : kPressables)
      AddStatePictures(textures, b.prefix, pressableStates, [b](ButtonState state) {
        return PaintIconButton(Px(b.width), Px(b.height), b.icon, b.caption, b.main, state);
      });
    return SkinCatalog("menu", std::move(textures), std::move(styles));
  }();
  return catalog;
}

}  // namespace

const engine::Texture& Texture(std::string_view name) { return Catalog().Texture(name); }
const engine::GuiStyle& Style(std::string_view name) { return Catalog().Style(name); }
std::vector<std::string> TextureNames() { return Catalog().TextureNames(); }
std::vector<std::string> StyleNames() { return Catalog().StyleNames(); }

// Names are compared whole, so "playstyle" finds its colour but "playstyle_normal" gives the clear
// one. Pressable buttons answer to either their prefix or their component name.
engine::Color MainColor(std::string_view name) {
  for (const auto& b : kCaptionButtons)
    if (name == b.style) return b.main;
  if (name == "freecoins") return kFreeCoinsMain;
  for (const auto& b : kPressables)
    if (name == b.prefix || name == b.component) return b.main;
  return Color::clear();
}

// The returned view points at a string literal, so it stays valid for the process. Without an
// underscore rfind gives npos, and owner is then the whole name.
std::string_view Caption(std::string_view name) {
  // A button's pictures carry its owner's name before the state suffix.
  const std::string_view owner = name.substr(0, name.rfind('_'));
  // The full name is tried before the shortened one. "ratebutton_hover" matches nothing at first,
  // then "ratebutton" gives "RATE".
  for (std::string_view n : {name, owner}) {
    for (const auto& b : kCaptionButtons)
      if (n == b.style) return b.caption;
    if (n == "freecoins") return "FREE COINS";
    for (const auto& b : kPressables)
      if (n == b.prefix) return b.caption;
  }
  return {};
}

// The full-screen pictures, logo and exit panel are answered before the catalogue is needed.
// "playstyle_normal" passes the texture check and gives 342 x 119.
engine::Vector2 VirtualSize(std::string_view name) {
  if (name == "menubackground" || name == "loadingimage") return {kFrameWidth, kFrameHeight};
  // This size and the next repeat the numbers in the recipes of Catalog(), so change both places
  // together.
  if (name == "logo") return {542, 300};
  if (name == "exitbg") return {562, 350};
  // Rejects names with an unknown suffix, which would otherwise match a button once the suffix is
  // cut off.
  if (!Catalog().HasTexture(name)) return {};
  // Button pictures: the owner's name without the state suffix.
  std::string_view owner = name.substr(0, name.rfind('_'));
  for (const auto& b : kCaptionButtons)
    if (owner == b.style) return {b.width, b.height};
  if (owner == "freecoins") return {kFreeCoinsWidth, kFreeCoinsHeight};
  for (const auto& b : kPressables)
    if (owner == b.prefix) return {b.width, b.height};
  return {};
}

const engine::Texture& Logo() { return Texture("logo"); }
const engine::Texture& ExitBackground() { return Texture("exitbg"); }
const engine::Texture& MenuBackground() { return Texture("menubackground"); }
const engine::Texture& LoadingImage() { return Texture("loadingimage"); }

PressableTextures Pressable(std::string_view component) {
  for (const auto& b : kPressables)
    if (component == b.component) {
      // A std::string is needed here because a plain character pointer can't be joined to a
      // literal with +.
      std::string prefix = b.prefix;
      // The pointers refer to textures held by the catalogue; the caller must not delete them.
      return {&Texture(prefix + "_normal"), &Texture(prefix + "_hover")};
    }
  LOG_ERROR("CONTENT: no pressable button textures for '{}'", component);
  return {};
}

}  // namespace content::MenuSkin
