// The menu's special buttons: free coins, and the icon buttons of the pressable controls.
#include <cmath>

#include "content/IconArt.h"
#include "content/MenuArt.h"
#include "content/TextRaster.h"

namespace content {

namespace {

// Sizes follow the button's shorter inner side, so the stamp keeps its proportions at any scale.
// The outline alone has a floor: a unit of 100 gives 3 pixels, but 50 would give 1.5 and is raised
// to 2.
StampLook IconLook(Color main, float unit) {
  StampLook look;
  look.fill = Color::white();
  look.outline = std::max(2.0f, unit * 0.03f);
  look.outlineColor = Shade(main, -0.6f);
  look.shadowOffset = {0, unit * 0.025f};
  look.shadowBlur = unit * 0.04f;
  look.shadowColor = {0, 0, 0, 0.45f};
  return look;
}

// Shrinks the size in proportion to the measured width and never enlarges it. A caption 200 wide
// at size 40 that has 150 to fit in comes back as 40 * 150 / 200 = 30. The test for w > 0 keeps a
// caption without width out of the division, even if maxWidth is negative.
float FitCaption(const std::string& caption, float size, float maxWidth) {
  float w = MeasureText(Font::Get(engine::FontStyle::Bold), caption, size).x;
  return w > maxWidth && w > 0 ? size * maxWidth / w : size;
}

// There is no default case, so a new MenuIcon value draws nothing until it gets its own case here.
void PaintIcon(Painter& p, MenuIcon icon, Rect box) {
  const Brush white = Color::white();
  switch (icon) {
    case MenuIcon::Play: PaintPlayIcon(p, box, white); break;
    case MenuIcon::Rifle: PaintRifleIcon(p, box, white); break;
    case MenuIcon::Grid: PaintGridIcon(p, box, white); break;
    case MenuIcon::Star: PaintStarIcon(p, box, white); break;
    case MenuIcon::Gear: PaintGearIcon(p, box, white); break;
    case MenuIcon::Flag: {
      // A pennant on its pole: the career's next mission to reach.
      const float w = box.width, h = box.height;
      // The corner radius is half the pole's width, which rounds both ends fully.
      p.FillRoundedRect({box.x + w * 0.18f, box.y, w * 0.09f, h}, w * 0.045f, white);
      // The pennant starts at 0.27 of the width, exactly the pole's right edge (0.18 + 0.09). Move
      // one and the other has to follow, or a gap opens between them.
      const std::vector<Vector2> pennant = {{box.x + w * 0.27f, box.y + h * 0.04f},
                                            {box.x + w * 0.92f, box.y + h * 0.24f},
                                            {box.x + w * 0.27f, box.y + h * 0.48f}};
      p.FillPolygon(pennant, white);
      break;
    }
  }
}

// A four-pointed glint.
void Sparkle(Painter& p, Vector2 c, float r) {
  // Eight points clockwise from the top, alternating between tips at distance r and inner corners
  // offset by 0.2 r on both axes. A larger inner offset makes the glint fatter.
  const std::vector<Vector2> pts = {{c.x, c.y - r},        {c.x + r * 0.2f, c.y - r * 0.2f}, {c.x + r, c.y},
                                    {c.x + r * 0.2f, c.y + r * 0.2f}, {c.x, c.y + r},        {c.x - r * 0.2f, c.y + r * 0.2f},
                                    {c.x - r, c.y},        {c.x - r * 0.2f, c.y - r * 0.2f}};
  // The faint disc goes down first so that the star lies on top of its glow.
  p.FillCircle(c, r * 0.5f, Color{1, 1, 0.9f, 0.35f});
  p.FillPolygon(pts, Color{1, 1, 0.95f, 0.95f});
}

}  // namespace

// Everything inside is placed relative to the rectangle PaintButtonBody returns for the given
// state, not to the whole texture.
engine::Texture PaintFreeCoinsButton(int width, int height, Color main, ButtonState state) {
  engine::Texture t("freecoins", width, height);
  Painter p(t);
  Rect body = ButtonBodyRect(width, height);
  Rect in = PaintButtonBody(p, body, body.height * 0.3f, main, state);

  // A stack of three coins on the left, the top one with a glint.
  const float rx = in.height * 0.3f, ry = rx * 0.42f, thick = ry * 0.55f;
  const float cx = in.x + in.height * 0.5f;
  float cy = in.y + in.height * 0.72f;
  // Coins are painted from the bottom up so each overlaps the one below, with the middle one
  // nudged to the right. The step also runs after the last coin, so cy ends 1.25 thicknesses above
  // the top coin's centre, and the glint below is placed from there.
  for (int i = 0; i < 3; ++i, cy -= thick * 1.25f) PaintCoin(p, {cx + float(i % 2) * rx * 0.08f, cy}, rx, ry, thick);
  Sparkle(p, {cx + rx * 0.55f, cy - ry * 0.2f}, rx * 0.32f);

  // Starts at 0.95 of the inner height and is narrower than the body by the full height, which
  // leaves a margin of 0.05 on the right.
  Rect text{in.x + in.height * 0.95f, in.y, in.width - in.height * 1.0f, in.height};
  // Only "COINS" is measured, as the longer of the two lines; the size found for it serves both.
  PaintCaption(p, "FREE\nCOINS", text, FitCaption("COINS", in.height * 0.3f, text.width * 0.9f), main);
  return t;
}

engine::Texture PaintIconButton(int width, int height, MenuIcon icon, const std::string& caption, Color main,
                                ButtonState state) {
  engine::Texture t("iconbutton", width, height);
  Painter p(t);
  Rect body = ButtonBodyRect(width, height);
  // This one test picks the corner radius, the layout and the caption size, so the three always
  // agree.
  const bool wide = body.width > body.height * 1.5f;
  Rect in = PaintButtonBody(p, body, body.height * (wide ? 0.5f : 0.24f), main, state);
  const float unit = std::min(in.width, in.height);

  Rect iconBox, captionBox;
  if (wide) {
    // With an inner area of 220 x 100 the icon spans x 30 to 86, and the caption takes the 119
    // units from there to 205, leaving 15 free at the right.
    float s = in.height * 0.56f;
    iconBox = {in.x + in.height * 0.3f, in.y + (in.height - s) * 0.5f, s, s};
    captionBox = {iconBox.x + s, in.y, in.x + in.width - iconBox.x - s - in.height * 0.15f, in.height};
  } else {
    // With an inner height of 100 the icon spans y 10 to 60 and the caption 64 to 94.
    float s = in.height * 0.5f;
    iconBox = {in.x + (in.width - s) * 0.5f, in.y + in.height * 0.1f, s, s};
    captionBox = {in.x, in.y + in.height * 0.64f, in.width, in.height * 0.3f};
  }
  // Must come after the layout, since it reads the icon box already chosen. Moving up by 0.2 of
  // the height while growing to 1.4 keeps the vertical centre (-0.2 + 0.7 = 0.5), and the caption
  // box stays as it was.
  if (icon == MenuIcon::Rifle) {
    // The rifle is long: give it the full width.
    iconBox = {in.x + in.width * 0.08f, iconBox.y - iconBox.height * 0.2f, in.width * 0.84f, iconBox.height * 1.4f};
  }
  // The icon is drawn through the painter StampIcon hands to the callback, not directly through p.
  StampIcon(p, IconLook(main, unit), [&](Painter& lp) { PaintIcon(lp, icon, iconBox); });
  float size = wide ? in.height * 0.46f : in.height * 0.2f;
  PaintCaption(p, caption, captionBox, FitCaption(caption, size, captionBox.width * 0.88f), main);
  return t;
}

}  // namespace content
