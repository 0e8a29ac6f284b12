/*
 * Collects each menu screen's pictures and styles as recipes, and routes lookups by ScreenSkin to
 * that screen's catalog. Picture, Button, Text and CoinOffers only append closures and sizes; Make
 * then moves the closures into a SkinCatalog, which runs them when a picture or style is wanted.
 * Sizes stay behind in the builder, so SkinVirtualSize builds the recipes again and reads them
 * there, without painting.
 */
#include "content/ScreenSkins.h"

#include <cmath>
#include <utility>

#include "content/ScreenArt.h"
#include "content/ScreenSkinRecipes.h"

namespace content {

void SkinRecipes::Picture(std::string name, float width, float height, std::function<engine::Texture(int, int)> paint,
                          float pixelsPerUnit) {
  // Stored before the name is moved away below. Names must be unique in a skin: a repeat
  // overwrites the size here, while the catalog keeps the first recipe.
  sizes_[name] = {width, height};
  const int w = SkinPixels(width, pixelsPerUnit), h = SkinPixels(height, pixelsPerUnit);
  textures_.push_back({std::move(name), [paint = std::move(paint), w, h] { return paint(w, h); }});
}

void SkinRecipes::Button(std::string style, float width, float height,
                         std::function<engine::Texture(int, int, ButtonState)> paint, int fontSize, Color textColor) {
  // A finger gives no hover: the normal picture stands in for it.
  static constexpr StatePicture kTouchStates[] = {kStatePictures[0], kStatePictures[2]};
  // Sizes are filed under the picture names, such as "backbtn_normal", so the bare style name has
  // none.
  for (const StatePicture& st : kTouchStates) sizes_[style + st.suffix] = {width, height};
  // At the default two pixels per unit, a 223 x 90 button is painted at 446 x 180.
  AddStatePictures(textures_, style, kTouchStates,
                   [paint, w = SkinPixels(width), h = SkinPixels(height)](ButtonState state) { return paint(w, h, state); });
  // The catalog is reached through a callable because it is built from this very list and does not
  // exist yet; the call waits until the style is first made.
  styles_.push_back({style, [catalog = catalog_, style, fontSize, textColor] {
                       engine::GuiStyle s;
                       catalog().SetStateBackgrounds(s, style);
                       s.normal.textColor = s.hover.textColor = s.active.textColor = textColor;
                       s.fontSize = fontSize;
                       s.fontStyle = engine::FontStyle::Bold;
                       s.alignment = engine::TextAnchor::MiddleCenter;
                       return s;
                     }});
}

void SkinRecipes::Text(std::string style, int fontSize, Color color, engine::TextAnchor anchor) {
  styles_.push_back({std::move(style), [fontSize, color, anchor] {
                       engine::GuiStyle s;
                       s.normal.textColor = s.hover.textColor = s.active.textColor = color;
                       s.fontSize = fontSize;
                       s.fontStyle = engine::FontStyle::Bold;
                       s.alignment = anchor;
                       s.wordWrap = false;  // the screens break their own lines
                       return s;
                     }});
}

// Captions are captured as bare pointers, so they must live as long as the catalog, as string
// literals do.
void SkinRecipes::CoinOffers(std::initializer_list<std::pair<const char*, const char*>> offers, Color main) {
  for (auto [style, caption] : offers)
    Button(style, 223, 90, [caption, main](int w, int h, ButtonState s) { return PaintCoinButton(w, h, caption, main, s); });
}

// Empties both recipe lists, so one builder serves one catalog.
SkinCatalog SkinRecipes::Make(std::string skinName) {
  return SkinCatalog(std::move(skinName), std::move(textures_), std::move(styles_));
}

namespace {

// Function pointers, so choosing an entry creates neither a catalog nor recipes.
struct SkinEntry {
  SkinCatalog& (*catalog)();
  SkinRecipes (*recipes)();
};

SkinEntry Entry(ScreenSkin skin) {
  switch (skin) {
    case ScreenSkin::AnimalSelection: return {&AnimalSelectionCatalog, &AnimalSelectionRecipes};
    case ScreenSkin::LevelSelection: return {&LevelSelectionCatalog, &LevelSelectionRecipes};
    case ScreenSkin::Career: return {&CareerCatalog, &CareerRecipes};
    case ScreenSkin::GunShop: return {&GunShopCatalog, &GunShopRecipes};
    case ScreenSkin::QuickLevels: return {&QuickLevelsCatalog, &QuickLevelsRecipes};
  }
  // Reached only by a value outside the enum.
  return {&AnimalSelectionCatalog, &AnimalSelectionRecipes};
}

}  // namespace

const engine::Texture& SkinTexture(ScreenSkin skin, std::string_view name) { return Entry(skin).catalog().Texture(name); }
const engine::GuiStyle& SkinStyle(ScreenSkin skin, std::string_view name) { return Entry(skin).catalog().Style(name); }
std::vector<std::string> SkinTextureNames(ScreenSkin skin) { return Entry(skin).catalog().TextureNames(); }
std::vector<std::string> SkinStyleNames(ScreenSkin skin) { return Entry(skin).catalog().StyleNames(); }

// Returns a copy, since the recipes die with the call. The whole list is rebuilt each time, so
// keep the result rather than asking every frame.
engine::Vector2 SkinVirtualSize(ScreenSkin skin, std::string_view name) {
  const SkinRecipes recipes = Entry(skin).recipes();
  auto it = recipes.sizes().find(name);
  return it == recipes.sizes().end() ? engine::Vector2{} : it->second;
}

}  // namespace content
