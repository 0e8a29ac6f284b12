/*
 * Paints the round goggles button in its three states and offers it, with a text-only label style,
 * through a catalogue built on first use. PaintGogglesButton takes the glossy body from the shared
 * button code and stamps the icon on top. The button's style recipe looks its pictures up through
 * Catalog() again, so it must not run while the catalogue is still being built.
 */
#include "content/GogglesSkin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ButtonArt.h"
#include "content/IconArt.h"
#include "content/SkinCatalog.h"

namespace content::GogglesSkin {

namespace {

constexpr Color kGreen{0.16f, 0.52f, 0.24f};
constexpr float kButtonUnits = 112;  // the set-ups draw the button 112 units square

// Two tubes side by side on a bridge, with the head strap behind: goggles seen from the front.
void PaintGogglesIcon(Painter& p, Rect box, const Brush& b) {
  const float s = std::min(box.width, box.height);
  const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
  p.Line({cx - s * 0.5f, cy - s * 0.05f}, {cx + s * 0.5f, cy - s * 0.05f}, s * 0.09f, b);
  // With s = 100 each tube spans 2 to 46 from the middle, which leaves a gap of 4 between them;
  // the bridge below, 12 wide, closes it.
  for (float side : {-1.0f, 1.0f}) p.FillCircle({cx + side * s * 0.24f, cy}, s * 0.22f, b);
  p.FillRect({cx - s * 0.06f, cy - s * 0.07f, s * 0.12f, s * 0.12f}, b);
}

engine::Texture PaintGogglesButton(int size, ButtonState state) {
  engine::Texture t("nightstyle", size, size);
  Painter p(t);
  const Rect body = ButtonBodyRect(size, size);
  // ButtonBodyRect gives a square body for a square picture, so a radius of half the height makes
  // it a disc.
  const Rect in = PaintButtonBody(p, body, body.height * 0.5f, kGreen, state);
  const float unit = std::min(in.width, in.height), s = unit * 0.64f;
  // Centred in the returned rectangle rather than in body, so the icon sinks with the button when
  // pressed.
  const Rect box{in.x + (in.width - s) * 0.5f, in.y + (in.height - s) * 0.5f, s, s};
  StampLook look;
  look.outline = std::max(2.0f, unit * 0.035f);
  look.outlineColor = Shade(kGreen, -0.6f);
  look.shadowOffset = {0, unit * 0.03f};
  look.shadowBlur = unit * 0.045f;
  look.shadowColor = {0, 0, 0, 0.45f};
  StampIcon(p, look, [&](Painter& lp) { PaintGogglesIcon(lp, box, Color::white()); });
  return t;
}

// The suffixes complete the texture names that the "nightstyle" recipe asks for, so the two must
// change together.
struct StateSuffix {
  ButtonState state;
  const char* suffix;
};
constexpr StateSuffix kStates[] = {
    {ButtonState::Normal, "_normal"}, {ButtonState::Hover, "_hover"}, {ButtonState::Active, "_active"}};

SkinCatalog& Catalog() {
  static SkinCatalog catalog = [] {
    std::vector<TextureRecipe> textures;
    const int px = int(std::lround(kButtonUnits * kSkinPixelsPerUnit));
    // px and st are captured by copy because px is gone once this initialiser returns, while the
    // recipes live on in the catalogue.
    for (const StateSuffix& st : kStates)
      textures.push_back({std::string("nightstyle") + st.suffix, [px, st] { return PaintGogglesButton(px, st.state); }});
    std::vector<StyleRecipe> styles;
    styles.push_back({"nightstyle", [] {
                        engine::GuiStyle s;
                        // The style holds only a pointer, so the catalogue's texture must outlive
                        // it and stay at the same address.
                        s.normal.background = &Catalog().Texture("nightstyle_normal");
                        s.hover.background = &Catalog().Texture("nightstyle_hover");
                        s.active.background = &Catalog().Texture("nightstyle_active");
                        return s;
                      }});
    // Pale green on the night, wrapped into the 150-unit box under the button: the box's top
    // half lies behind the button, so the text sits at its foot.
    styles.push_back({"nightlabel", [] {
                        engine::GuiStyle s;
                        // The same colour in all three states, so the label does not change under
                        // the pointer.
                        s.normal.textColor = s.hover.textColor = s.active.textColor = {0.78f, 1.0f, 0.78f, 1};
                        s.fontSize = 15;
                        s.fontStyle = engine::FontStyle::Bold;
                        s.alignment = engine::TextAnchor::LowerCenter;
                        s.wordWrap = true;
                        return s;
                      }});
    return SkinCatalog("goggles", std::move(textures), std::move(styles));
  }();
  return catalog;
}

}  // namespace

const engine::Texture& Texture(std::string_view name) { return Catalog().Texture(name); }
const engine::GuiStyle& Style(std::string_view name) { return Catalog().Style(name); }

}  // namespace content::GogglesSkin
