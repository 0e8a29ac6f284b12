/*
 * Serves the HUD's textures and styles by name from one shared catalogue, built on the first
 * lookup. Tables of sizes, colours and captions are turned into callbacks that paint a picture or
 * assemble a style, and the lookup functions forward to the catalogue holding them. The name lists
 * for buttons and texts and the colour query read the tables alone, while the size query also asks
 * the catalogue whether a picture exists. Pixel sizes are derived from the HUD's virtual units, so
 * a picture keeps the proportions of its rectangle.
 */
#include "content/HudSkin.h"

#include <cmath>

#include "content/HudArt.h"
#include "content/SkinCatalog.h"

namespace content::HudSkin {

namespace {

constexpr float kFrameWidth = 1024, kFrameHeight = 728;
constexpr float kPictureScale = 1.5f;  // the full-frame veils: soft gradients need few pixels

struct ButtonRecipe {
  const char* style;
  HudIcon icon;
  const char* caption;
  float width, height;  // the HUD's rectangle for it
  Color main;
};
// A row feeds the state pictures, the style, ButtonStyleNames, VirtualSize and MainColor, so a new
// button needs no other change in these functions.
const ButtonRecipe kButtons[] = {
    {"startstyle", HudIcon::Play, "START", 242, 74, {0.28f, 0.72f, 0.16f}},
    {"pausebtn", HudIcon::Pause, "", 108, 96, {0.92f, 0.62f, 0.08f}},
    {"resumestyle", HudIcon::Play, "RESUME", 200, 80, {0.12f, 0.62f, 0.28f}},
    {"retrystyle", HudIcon::Retry, "RETRY", 200, 80, {0.96f, 0.45f, 0.10f}},
    {"homestyle", HudIcon::Home, "HOME", 200, 80, {0.16f, 0.48f, 0.92f}},
    {"nextstyle", HudIcon::Next, "NEXT", 200, 80, {0.08f, 0.64f, 0.62f}},
    {"upgradebtn", HudIcon::Rifle, "UPGRADE\nWEAPON", 300, 150, {0.62f, 0.24f, 0.84f}},
};

// Label styles: sizes chosen so the HUD's texts fit their rectangles and backgrounds.
struct TextRecipe {
  const char* style;
  int fontSize;
  Color color;
  engine::TextAnchor alignment;
};
const TextRecipe kTexts[] = {
    // The briefing, left-aligned from 15 units in: the longest mission text fits the 500-unit card.
    {"textstyle", 21, {0.98f, 0.95f, 0.86f}, engine::TextAnchor::MiddleLeft},
    // Time left and health, left-aligned beside the stopwatch and the heart.
    {"Timerstyle", 24, {1.0f, 1.0f, 1.0f}, engine::TextAnchor::MiddleLeft},
    // Kills, "/" and target: three narrow rectangles 30 units apart.
    {"countstyle", 32, {1.0f, 0.9f, 0.55f}, engine::TextAnchor::MiddleLeft},
    // The outcome figures, centred on the results board.
    {"rewardstyle", 26, {0.98f, 0.95f, 0.86f}, engine::TextAnchor::MiddleCenter},
};

struct PictureRecipe {
  const char* name;
  float width, height;
};
// These sizes must match the ones passed to the painters in Catalog(), where they are written a
// second time. If only one side changes, a picture is painted in one aspect and reported in
// another.
const PictureRecipe kPictures[] = {
    {"Startbg", 500, 550},        {"counterbg", 236, 170},   {"healthbg", 236, 96},
    {"upgradeweapongtexture", 280, 140}, {"completedtext", 471, 65}, {"failedtext", 370, 60},
};

int Px(float units, float perUnit = kSkinPixelsPerUnit) { return SkinPixels(units, perUnit); }

// The style callbacks of the buttons call Catalog() themselves, so they may run only after the
// initialiser has returned: entering it again while the static is being built is undefined
// behaviour.
SkinCatalog& Catalog() {
  static SkinCatalog catalog = [] {
    std::vector<TextureRecipe> textures;
    std::vector<StyleRecipe> styles;
    textures.push_back({"Startbg", [] { return PaintBriefingCard(Px(500), Px(550)); }});
    textures.push_back({"counterbg", [] { return PaintTimeHealthPanel(Px(236), Px(170)); }});
    textures.push_back({"healthbg", [] { return PaintKillsPanel(Px(236), Px(96)); }});
    textures.push_back({"upgradeweapongtexture", [] { return PaintUpgradePrompt(Px(280), Px(140)); }});
    textures.push_back({"completedtext", [] {
                          return PaintOutcomeBanner(Px(471), Px(65), "MISSION COMPLETED", {0.16f, 0.56f, 0.2f});
                        }});
    textures.push_back({"failedtext", [] {
                          return PaintOutcomeBanner(Px(370), Px(60), "MISSION FAILED", {0.78f, 0.14f, 0.12f});
                        }});
    textures.push_back({"gameoverTexture", [] {
                          return PaintOutcomeBackdrop(Px(kFrameWidth, kPictureScale), Px(kFrameHeight, kPictureScale));
                        }});
    textures.push_back({"pausedTexture", [] {
                          return PaintPausedOverlay(Px(kFrameWidth, kPictureScale), Px(kFrameHeight, kPictureScale));
                        }});
    for (const auto& b : kButtons) {
      // Capturing the row by value gives the callback its own copy, so it does not depend on the
      // loop when it is called later.
      AddStatePictures(textures, b.style, kStatePictures, [b](ButtonState state) {
        return PaintHudButton(Px(b.width), Px(b.height), b.icon, b.caption, b.main, state);
      });
      // The second argument follows the button's height: 80 units give 32, the 150 of the upgrade
      // button give 60.
      styles.push_back({b.style, [b] { return Catalog().CaptionedButtonStyle(b.style, b.height * 0.4f); }});
    }
    for (const auto& r : kTexts)
      styles.push_back({r.style, [r] {
                          engine::GuiStyle s;
                          // One colour for the three states keeps a label from changing under the
                          // pointer.
                          s.normal.textColor = s.hover.textColor = s.active.textColor = r.color;
                          s.fontSize = r.fontSize;
                          s.fontStyle = engine::FontStyle::Bold;
                          s.alignment = r.alignment;
                          s.wordWrap = false;  // the HUD breaks its own lines
                          return s;
                        }});
    return SkinCatalog("hud", std::move(textures), std::move(styles));
  }();
  return catalog;
}

}  // namespace

const engine::Texture& Texture(std::string_view name) { return Catalog().Texture(name); }
const engine::GuiStyle& Style(std::string_view name) { return Catalog().Style(name); }
std::vector<std::string> TextureNames() { return Catalog().TextureNames(); }
std::vector<std::string> StyleNames() { return Catalog().StyleNames(); }

std::vector<std::string> ButtonStyleNames() {
  std::vector<std::string> names;
  for (const auto& b : kButtons) names.emplace_back(b.style);
  return names;
}

std::vector<std::string> TextStyleNames() {
  std::vector<std::string> names;
  for (const auto& r : kTexts) names.emplace_back(r.style);
  return names;
}

// Tries the full-frame veils, then the fixed pictures, then the button states: "homestyle_hover"
// loses its suffix and gives 200 x 80.
engine::Vector2 VirtualSize(std::string_view name) {
  if (name == "gameoverTexture" || name == "pausedTexture") return {kFrameWidth, kFrameHeight};
  for (const auto& r : kPictures)
    if (name == r.name) return {r.width, r.height};
  // Without this check a style name with an invented suffix would still be given the button's
  // size.
  if (!Catalog().HasTexture(name)) return {};
  // With no underscore, rfind returns npos and substr keeps the whole name.
  const std::string_view owner = name.substr(0, name.rfind('_'));
  for (const auto& b : kButtons)
    if (owner == b.style) return {b.width, b.height};
  return {};
}

engine::Color MainColor(std::string_view style) {
  for (const auto& b : kButtons)
    if (style == b.style) return b.main;
  return Color::clear();
}

}  // namespace content::HudSkin
