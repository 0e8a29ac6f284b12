// How the menu screens' skins are written down: pictures at their virtual sizes, button styles
// with their state pictures, and text styles, collected into one SkinCatalog per screen.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "content/ButtonArt.h"
#include "content/SkinCatalog.h"

namespace content {

// The menu screens' full-frame pictures are soft landscapes and veils: one pixel per unit keeps
// six ladders' backgrounds in 19 MB instead of 42.
inline constexpr float kFramePixelsPerUnit = 1.0f;

// The screens' text colours: gold for titles and figures, cream for running text.
inline constexpr Color kGoldText{1.0f, 0.88f, 0.42f};
inline constexpr Color kCreamText{0.98f, 0.95f, 0.86f};

class SkinRecipes {
 public:
  using Catalog = SkinCatalog& (*)();
  explicit SkinRecipes(Catalog catalog) : catalog_(catalog) {}

  // A picture painted at `width` x `height` virtual units (at `pixelsPerUnit`: fewer than the
  // skin's for full-frame pictures).
  void Picture(std::string name, float width, float height, std::function<engine::Texture(int, int)> paint,
               float pixelsPerUnit = kSkinPixelsPerUnit);
  // A button style: its normal and pressed pictures, and the font of any caption the screen adds.
  void Button(std::string style, float width, float height,
              std::function<engine::Texture(int, int, ButtonState)> paint, int fontSize = 24,
              Color textColor = Color::white());
  void Text(std::string style, int fontSize, Color color, engine::TextAnchor anchor);
  // Offer buttons of 223 x 90 units with a coin and a caption, by style name and caption.
  void CoinOffers(std::initializer_list<std::pair<const char*, const char*>> offers, Color main);

  SkinCatalog Make(std::string skinName);
  const std::map<std::string, engine::Vector2, std::less<>>& sizes() const { return sizes_; }

 private:
  Catalog catalog_;
  std::vector<TextureRecipe> textures_;
  std::vector<StyleRecipe> styles_;
  std::map<std::string, engine::Vector2, std::less<>> sizes_;
};

// Each screen's recipes, in its own file.
SkinRecipes AnimalSelectionRecipes();
SkinRecipes LevelSelectionRecipes();
SkinRecipes CareerRecipes();
SkinRecipes GunShopRecipes();
SkinRecipes QuickLevelsRecipes();

// The catalogs the recipes above fill (the style recipes read their own pictures through them).
SkinCatalog& AnimalSelectionCatalog();
SkinCatalog& LevelSelectionCatalog();
SkinCatalog& CareerCatalog();
SkinCatalog& GunShopCatalog();
SkinCatalog& QuickLevelsCatalog();

}  // namespace content
