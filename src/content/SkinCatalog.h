// A named set of procedural textures and GUI styles, each made on first use and kept for the
// process, so references handed to components stay valid. A new skin is a table of recipes.
// The build bakes every recipe of every catalog its scenes make (see BakedAssets.h); the game then
// loads the baked pictures, decoded on worker threads from the moment the catalog is made.
// Main thread only, like the rest of the game.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ButtonArt.h"
#include "platform/gui/GuiStyle.h"
#include "platform/render/Texture.h"

namespace content {

// GUI art is painted at this many pixels per virtual unit: crisp on screens up to 1920 x 1080,
// where the 1024 x 768 frame is stretched about 1.4 to 1.9 times.
inline constexpr float kSkinPixelsPerUnit = 2.0f;

// Pixels for a length in virtual units.
int SkinPixels(float units, float perUnit = kSkinPixelsPerUnit);

// A button's pictures are "<style>_normal", "<style>_hover" and "<style>_active".
struct StatePicture {
  ButtonState state;
  const char* suffix;
};
inline constexpr StatePicture kStatePictures[] = {
    {ButtonState::Normal, "_normal"}, {ButtonState::Hover, "_hover"}, {ButtonState::Active, "_active"}};

struct TextureRecipe {
  std::string name;
  std::function<engine::Texture()> make;
};

struct StyleRecipe {
  std::string name;
  std::function<engine::GuiStyle()> make;
};

// Adds the recipes "<prefix><suffix>" for the given states, each painted by `paint(state)`.
void AddStatePictures(std::vector<TextureRecipe>& textures, const std::string& prefix,
                      std::span<const StatePicture> states, const std::function<engine::Texture(ButtonState)>& paint);

class SkinCatalog {
 public:
  SkinCatalog(std::string skinName, std::vector<TextureRecipe> textures, std::vector<StyleRecipe> styles);
  ~SkinCatalog();
  SkinCatalog(const SkinCatalog&) = delete;
  SkinCatalog& operator=(const SkinCatalog&) = delete;

  // Every catalog made so far in this process, in the order they were made.
  static std::span<SkinCatalog* const> All();

  const std::string& name() const { return skin_; }
  // Unknown names log one error per name and give a 1 x 1 transparent texture / a plain style.
  const engine::Texture& Texture(std::string_view name);
  const engine::GuiStyle& Style(std::string_view name);
  bool HasTexture(std::string_view name) const;
  bool HasStyle(std::string_view name) const;
  std::vector<std::string> TextureNames() const;
  std::vector<std::string> StyleNames() const;
  // Paints the recipe afresh, as the first use would without baked art; nullopt for unknown names.
  std::optional<engine::Texture> Paint(std::string_view name);

  // The background pictures "<style>_normal", "_hover", "_active" of a button style; a skin
  // without hover pictures shows the normal one on hover.
  void SetStateBackgrounds(engine::GuiStyle& style, const std::string& styleName);
  // A button with its caption painted into the pictures: bold, centred, white.
  engine::GuiStyle CaptionedButtonStyle(const std::string& styleName, float fontSize);

 private:
  std::string skin_;
  std::map<std::string, std::function<engine::Texture()>, std::less<>> textureRecipes_;
  std::map<std::string, std::function<engine::GuiStyle()>, std::less<>> styleRecipes_;
  std::map<std::string, std::unique_ptr<engine::Texture>, std::less<>> textures_;
  std::map<std::string, std::unique_ptr<engine::GuiStyle>, std::less<>> styles_;
};

}  // namespace content
