// A named set of procedural textures and GUI styles, each made on first use and kept for the
// process, so references handed to components stay valid. A new skin is a table of recipes.
// Main thread only, like the rest of the game.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GuiStyle.h"
#include "platform/Texture.h"

namespace content {

// GUI art is painted at this many pixels per virtual unit: crisp on screens up to 1920 x 1080,
// where the 1024 x 768 frame is stretched about 1.4 to 1.9 times.
inline constexpr float kSkinPixelsPerUnit = 2.0f;

struct TextureRecipe {
  std::string name;
  std::function<engine::Texture()> make;
};

struct StyleRecipe {
  std::string name;
  std::function<engine::GuiStyle()> make;
};

class SkinCatalog {
 public:
  SkinCatalog(std::string skinName, std::vector<TextureRecipe> textures, std::vector<StyleRecipe> styles);

  // Unknown names log one error per name and give a 1 x 1 transparent texture / a plain style.
  const engine::Texture& Texture(std::string_view name);
  const engine::GuiStyle& Style(std::string_view name);
  bool HasTexture(std::string_view name) const;
  bool HasStyle(std::string_view name) const;
  std::vector<std::string> TextureNames() const;
  std::vector<std::string> StyleNames() const;

 private:
  std::string skin_;
  std::map<std::string, std::function<engine::Texture()>, std::less<>> textureRecipes_;
  std::map<std::string, std::function<engine::GuiStyle()>, std::less<>> styleRecipes_;
  std::map<std::string, std::unique_ptr<engine::Texture>, std::less<>> textures_;
  std::map<std::string, std::unique_ptr<engine::GuiStyle>, std::less<>> styles_;
};

}  // namespace content
