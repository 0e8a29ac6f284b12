/*
 * Makes a skin's textures and styles when first asked for and keeps them. The constructor files
 * the recipes by name, lists the catalog for All() and starts loading the baked pictures.
 * Texture() tries its cache, then the baked art, then Paint(); Style() runs its recipe, which may
 * call back into Texture() for backgrounds. Results sit behind unique_ptr, so references stay
 * valid as the maps grow, until the catalog is destroyed.
 */
#include "content/SkinCatalog.h"

#include <algorithm>
#include <cmath>

#include "content/BakedAssets.h"
#include "content/Painter.h"
#include "platform/core/Log.h"

namespace content {

namespace {

// A function static, finished before the first catalog's constructor ends. It is therefore
// destroyed after catalogs that are statics themselves, whose destructors still need it.
std::vector<SkinCatalog*>& Catalogs() {
  static std::vector<SkinCatalog*> catalogs;
  return catalogs;
}

}  // namespace

// Rounds to the nearest pixel, halves away from zero: 45.3 units at 2 per unit is 90.6, hence 91.
int SkinPixels(float units, float perUnit) { return int(std::lround(units * perUnit)); }

void AddStatePictures(std::vector<TextureRecipe>& textures, const std::string& prefix,
                      std::span<const StatePicture> states, const std::function<engine::Texture(ButtonState)>& paint) {
  // The painter is copied into each recipe, because the recipes outlive this call.
  for (const auto& s : states) textures.push_back({prefix + s.suffix, [paint, state = s.state] { return paint(state); }});
}

SkinCatalog::SkinCatalog(std::string skinName, std::vector<TextureRecipe> textures, std::vector<StyleRecipe> styles)
    : skin_(std::move(skinName)) {
  // The first of two equal names wins, as emplace never replaces. The map must be filled before
  // the prefetch below, which takes its names from it.
  for (auto& r : textures) textureRecipes_.emplace(std::move(r.name), std::move(r.make));
  for (auto& r : styles) styleRecipes_.emplace(std::move(r.name), std::move(r.make));
  Catalogs().push_back(this);
  // A skin is made when its first screen is built: its pictures are wanted within the frame.
  BakedAssets::Get().Prefetch(skin_, TextureNames());
}

SkinCatalog::~SkinCatalog() { std::erase(Catalogs(), this); }

// A view of the live list: making or destroying a catalog can invalidate it, so don't do either
// while walking it.
std::span<SkinCatalog* const> SkinCatalog::All() { return Catalogs(); }

// Bypasses the cache, so each call costs a full painting.
std::optional<engine::Texture> SkinCatalog::Paint(std::string_view name) {
  auto recipe = textureRecipes_.find(name);
  if (recipe == textureRecipes_.end()) return std::nullopt;
  engine::Texture made = recipe->second();
  made.name = std::string(name);
  BleedEdgeColours(made);
  return made;
}

const engine::Texture& SkinCatalog::Texture(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) {
    // A scene being built asks for it again: have its pixels ready should the device need them.
    if (it->second->rgba.empty() && it->second->source) it->second->source->Prefetch();
    return *it->second;
  }
  std::unique_ptr<engine::Texture> made;
  // Unknown names are sorted out first, which lets both branches below dereference Paint()'s
  // result unchecked. The baking callback copies the name, since the view belongs to the caller.
  if (!textureRecipes_.contains(name)) {
    // Logged once: the stand-in is cached under the unknown name.
    LOG_ERROR("CONTENT: skin '{}' has no texture '{}'", skin_, name);
    made = std::make_unique<engine::Texture>(std::string(name), 1, 1);
  } else if (auto baked = BakedAssets::Get().Texture(skin_, name, [this, n = std::string(name)] { return *Paint(n); })) {
    made = std::make_unique<engine::Texture>(std::move(*baked));
  } else {
    BakedAssets::Get().CountPaintedAtRunTime(skin_, name);
    made = std::make_unique<engine::Texture>(*Paint(name));
  }
  return *textures_.emplace(std::string(name), std::move(made)).first->second;
}

const engine::GuiStyle& SkinCatalog::Style(std::string_view name) {
  if (auto it = styles_.find(name); it != styles_.end()) return *it->second;
  auto recipe = styleRecipes_.find(name);
  std::unique_ptr<engine::GuiStyle> made;
  if (recipe != styleRecipes_.end()) {
    // The style is stored only after its recipe returns, so a recipe must not ask for its own
    // style: that would recurse without end.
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

// Sorted by name, not in recipe order, and includes pictures not yet made.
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

// The style gets pointers into this catalog and must not outlive it. Normal and active pictures
// are required; hover is probed first, so that its absence logs no error.
void SkinCatalog::SetStateBackgrounds(engine::GuiStyle& style, const std::string& styleName) {
  style.normal.background = &Texture(styleName + "_normal");
  style.hover.background = HasTexture(styleName + "_hover") ? &Texture(styleName + "_hover") : style.normal.background;
  style.active.background = &Texture(styleName + "_active");
}

engine::GuiStyle SkinCatalog::CaptionedButtonStyle(const std::string& styleName, float fontSize) {
  engine::GuiStyle s;
  s.name = styleName;
  SetStateBackgrounds(s, styleName);
  // Captions are painted into the pictures; these only matter if a caller adds text.
  s.normal.textColor = s.hover.textColor = s.active.textColor = Color::white();
  // Drops any fraction: 17.9 becomes 17.
  s.fontSize = int(fontSize);
  s.fontStyle = engine::FontStyle::Bold;
  s.alignment = engine::TextAnchor::MiddleCenter;
  return s;
}

}  // namespace content
