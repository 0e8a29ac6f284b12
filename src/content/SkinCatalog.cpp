#include "content/SkinCatalog.h"

#include "content/Painter.h"
#include "platform/Log.h"

namespace content {

SkinCatalog::SkinCatalog(std::string skinName, std::vector<TextureRecipe> textures, std::vector<StyleRecipe> styles)
    : skin_(std::move(skinName)) {
  for (auto& r : textures) textureRecipes_.emplace(std::move(r.name), std::move(r.make));
  for (auto& r : styles) styleRecipes_.emplace(std::move(r.name), std::move(r.make));
}

const engine::Texture& SkinCatalog::Texture(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return *it->second;
  auto recipe = textureRecipes_.find(name);
  std::unique_ptr<engine::Texture> made;
  if (recipe != textureRecipes_.end()) {
    made = std::make_unique<engine::Texture>(recipe->second());
    made->name = std::string(name);
    BleedEdgeColours(*made);
  } else {
    // Logged once: the stand-in is cached under the unknown name.
    LOG_ERROR("CONTENT: skin '{}' has no texture '{}'", skin_, name);
    made = std::make_unique<engine::Texture>(std::string(name), 1, 1);
  }
  return *textures_.emplace(std::string(name), std::move(made)).first->second;
}

const engine::GuiStyle& SkinCatalog::Style(std::string_view name) {
  if (auto it = styles_.find(name); it != styles_.end()) return *it->second;
  auto recipe = styleRecipes_.find(name);
  std::unique_ptr<engine::GuiStyle> made;
  if (recipe != styleRecipes_.end()) {
    made = std::make_unique<engine::GuiStyle>(recipe->second());
  } else {
    LOG_ERROR("CONTENT: skin '{}' has no style '{}'", skin_, name);
    made = std::make_unique<engine::GuiStyle>();
  }
  made->name = std::string(name);
  return *styles_.emplace(std::string(name), std::move(made)).first->second;
}

bool SkinCatalog::HasTexture(std::string_view name) const { return textureRecipes_.contains(name); }
bool SkinCatalog::HasStyle(std::string_view name) const { return styleRecipes_.contains(name); }

std::vector<std::string> SkinCatalog::TextureNames() const {
  std::vector<std::string> names;
  for (const auto& [name, make] : textureRecipes_) names.push_back(name);
  return names;
}

std::vector<std::string> SkinCatalog::StyleNames() const {
  std::vector<std::string> names;
  for (const auto& [name, make] : styleRecipes_) names.push_back(name);
  return names;
}

}  // namespace content
