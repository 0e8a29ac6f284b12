/*
 * Registers recipes for the hunt controls' pictures and button styles in one catalogue, and
 * answers lookups by name from it. The first call to any of the four public functions builds the
 * catalogue, and later calls share it. The style recipes call Catalog() themselves, so they must
 * not run before its static is fully initialised.
 */
#include "content/ControlsSkin.h"

#include <cmath>

#include "content/ControlsArt.h"
#include "content/SkinCatalog.h"

namespace content::ControlsSkin {

namespace {

// The controls' rectangles in the 1024 x 768 frame.
constexpr float kButtonWidth = 120, kButtonHeight = 140;
constexpr float kPadWidth = 160, kPadHeight = 180;
// The scope covers the whole screen: soft edges and thin lines need fewer pixels than buttons.
constexpr int kScopeWidth = 1280, kScopeHeight = 960;
// Already in pixels, so unlike the button and pad sizes it does not go through Px.
constexpr int kCrosshairPixels = 48;

int Px(float units) { return SkinPixels(units); }

// A touch screen has no hover: the hover state shows the normal picture.
const StatePicture kStates[] = {kStatePictures[0], kStatePictures[2]};

struct ButtonRecipe {
  const char* style;
  ControlIcon icon;
};
const ButtonRecipe kButtons[] = {{"shootstyle", ControlIcon::Fire}, {"zoomButton", ControlIcon::Zoom}};

SkinCatalog& Catalog() {
  static SkinCatalog catalog = [] {
    std::vector<TextureRecipe> textures;
    std::vector<StyleRecipe> styles;
    for (const auto& b : kButtons) {
      // Copies b, so the recipe keeps its own style name and icon and does not depend on the loop.
      AddStatePictures(textures, b.style, kStates, [b](ButtonState state) {
        return PaintControlButton(Px(kButtonWidth), Px(kButtonHeight), b.icon, state);
      });
      styles.push_back({b.style, [b] {
                          engine::GuiStyle st;
                          // Finds the pictures by the style's name, so this must be the same name
                          // that was given to AddStatePictures above.
                          Catalog().SetStateBackgrounds(st, b.style);
                          return st;
                        }});
    }
    textures.push_back({"firepad_normal", [] { return PaintFirePad(Px(kPadWidth), Px(kPadHeight), false); }});
    textures.push_back({"firepad_pressed", [] { return PaintFirePad(Px(kPadWidth), Px(kPadHeight), true); }});
    textures.push_back({"crosshair", [] { return PaintCrosshair(kCrosshairPixels); }});
    textures.push_back({"CrosshairZoom", [] { return PaintScopePicture(kScopeWidth, kScopeHeight); }});
    return SkinCatalog("controls", std::move(textures), std::move(styles));
  }();
  return catalog;
}

}  // namespace

const engine::Texture& Texture(std::string_view name) { return Catalog().Texture(name); }
const engine::GuiStyle& Style(std::string_view name) { return Catalog().Style(name); }
std::vector<std::string> TextureNames() { return Catalog().TextureNames(); }
std::vector<std::string> StyleNames() { return Catalog().StyleNames(); }

}  // namespace content::ControlsSkin
