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
constexpr int kCrosshairPixels = 48;

int Px(float units) { return int(std::lround(units * kSkinPixelsPerUnit)); }

struct StateSuffix {
  ButtonState state;
  const char* suffix;
};
// A touch screen has no hover: the hover state shows the normal picture.
const StateSuffix kStates[] = {{ButtonState::Normal, "_normal"}, {ButtonState::Active, "_active"}};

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
      for (const auto& s : kStates) {
        const std::string name = std::string(b.style) + s.suffix;
        textures.push_back({name, [b, s, name] {
                              engine::Texture t = PaintControlButton(Px(kButtonWidth), Px(kButtonHeight), b.icon, s.state);
                              t.name = name;
                              return t;
                            }});
      }
      styles.push_back({b.style, [b] {
                          engine::GuiStyle st;
                          st.name = b.style;
                          const std::string base = b.style;
                          st.normal.background = &Catalog().Texture(base + "_normal");
                          st.hover.background = st.normal.background;
                          st.active.background = &Catalog().Texture(base + "_active");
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
