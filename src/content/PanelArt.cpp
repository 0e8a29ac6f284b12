// Framed cards of the menu: the exit dialogue's panel and the loading card.
#include <cmath>

#include "content/IconArt.h"
#include "content/MenuArt.h"
#include "content/TextRaster.h"

namespace content {

namespace {

// The three stops of the gold gradient; the light one also tints the thin inner line of the exit
// panel.
const Color kGoldLight{1.0f, 0.92f, 0.6f}, kGold{0.93f, 0.68f, 0.2f}, kGoldDark{0.55f, 0.34f, 0.06f};

// The rows are absolute picture coordinates, not relative to the shape, so a caller passes the top
// and bottom of what it fills. With y0 = 100 and y1 = 200, the middle gold falls on row 145.
Brush GoldBrush(float y0, float y1) {
  return Brush::Vertical(y0, y1, {{0.0f, kGoldLight}, {0.45f, kGold}, {1.0f, kGoldDark}});
}

// Outline and shadow scale with the letter size: 60 pixels gives a 4.8 pixel outline and a shadow
// 3.6 pixels down. The fill is left to the caller, because its gradient depends on where the text
// lands.
TextLook GoldTitle(float size) {
  TextLook look;
  look.face = engine::FontStyle::Bold;
  look.pixelSize = size;
  look.outline = size * 0.08f;
  look.outlineColor = {0.16f, 0.08f, 0.03f};
  look.shadowOffset = {0, size * 0.06f};
  look.shadowBlur = size * 0.08f;
  look.shadowColor = {0, 0, 0, 0.6f};
  return look;
}

}  // namespace

// Paints from back to front, since each shape blends over the earlier ones. Sizes follow the
// height alone through `u`, so a wider picture stretches the card without thickening its borders.
engine::Texture PaintExitPanel(int width, int height) {
  engine::Texture t("exitbg", width, height);
  Painter p(t);
  const float W = float(width), H = float(height);
  const float u = H / 700.0f;  // tuned at 1124 x 700
  const float m = 22 * u;
  // The frame sits 0.6 m from the top but 1.4 m from the bottom (13.2 and 30.8 pixels at u = 1),
  // which leaves room for the shadow that drops below it.
  const Rect frame{m, m * 0.6f, W - 2 * m, H - 2 * m};
  const float radius = 46 * u;

  p.SoftShadow({frame.x, frame.y + 10 * u, frame.width, frame.height}, radius, 22 * u, {0, 0, 0, 0.6f});
  p.FillRoundedRect(frame, radius, Color{0.2f, 0.1f, 0.03f});
  Rect gold{frame.x + 3 * u, frame.y + 3 * u, frame.width - 6 * u, frame.height - 6 * u};
  // Each inset takes the same amount off the corner radius, 46 to 43 to 34 at u = 1, so the nested
  // corners stay concentric and the gold rim keeps an even width.
  p.FillRoundedRect(gold, radius - 3 * u, GoldBrush(gold.y, gold.y + gold.height));
  Rect body{gold.x + 9 * u, gold.y + 9 * u, gold.width - 18 * u, gold.height - 18 * u};
  const float br = radius - 12 * u;
  p.FillRoundedRect(body, br,
                    Brush::Vertical(body.y, body.y + body.height,
                                    {{0.0f, {0.16f, 0.3f, 0.2f}}, {0.55f, {0.09f, 0.18f, 0.12f}}, {1.0f, {0.04f, 0.09f, 0.06f}}}));
  // The title band below has square corners; without the clip it would paint over the gold rim at
  // the rounded top corners.
  p.SetClip(Clip::RoundedRect(body, br));
  p.Grain(body, 3 * u, 0.06f, 12u);
  // A faint scope watermark behind the question.
  PaintReticle(p, {W * 0.5f, H * 0.42f}, H * 0.33f, Color{1, 1, 1, 0.05f}, false);
  // Title band, and a darker tray where the yes and no buttons sit.
  Rect band{body.x, body.y, body.width, 118 * u};
  p.FillRect(band, Brush::Vertical(band.y, band.y + band.height, {{0.0f, {0, 0, 0, 0.35f}}, {1.0f, {0, 0, 0, 0.15f}}}));
  p.FillRect({body.x, band.y + band.height - 3 * u, body.width, 3 * u}, GoldBrush(0, 1));
  // Measured from the top of the picture, not of the body. The question's box ends at 400 u, so 30
  // u stay free above the tray.
  p.FillRoundedRect({W * 0.06f, 430 * u, W * 0.88f, 190 * u}, 30 * u, Color{0, 0, 0, 0.22f});
  p.ResetClip();
  p.StrokeRoundedRect({body.x + 10 * u, body.y + 10 * u, body.width - 20 * u, body.height - 20 * u}, br - 10 * u, 2 * u,
                      Color{kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.35f});

  TextLook title = GoldTitle(60 * u);
  // The gradient spans 68 u in the middle of the 118 u band, close to the 60 u letters, so they
  // show nearly the whole run from light to dark.
  title.fill = GoldBrush(band.y + 25 * u, band.y + band.height - 25 * u);
  DrawText(t, "LEAVING SO SOON?", band, title);

  // Yes opens another of our games, no quits: the question says so.
  TextLook question;
  question.face = engine::FontStyle::Bold;
  question.pixelSize = 46 * u;
  question.fill = Color{0.98f, 0.96f, 0.9f};
  question.outline = 3 * u;
  question.outlineColor = {0.03f, 0.07f, 0.05f};
  question.shadowOffset = {0, 3 * u};
  question.shadowBlur = 5 * u;
  question.wrap = true;
  DrawText(t, "Try another of our hunting games before you go?", {W * 0.12f, 170 * u, W * 0.76f, 230 * u}, question);
  return t;
}

// Works on a copy of the backdrop's pixels and takes its size, so the backdrop itself stays
// unchanged.
engine::Texture PaintLoadingCard(const engine::Texture& backdrop) {
  engine::Texture t("loadingimage", backdrop.width, backdrop.height);
  // A baked backdrop keeps its pixels in its file until they are asked for.
  t.rgba = backdrop.Pixels();
  Painter p(t);
  const float W = float(t.width), H = float(t.height);
  const float u = H / 1152.0f;
  // The aspect H / W makes the vertical radius 0.7 H, so the dimming follows the picture's shape.
  // A corner lies at about 1.01 of the radius, so the darkest stop is reached just there.
  p.FillRect({0, 0, W, H}, Brush::Radial({W * 0.5f, H * 0.5f}, W * 0.7f,
                                         {{0.0f, {0.0f, 0.0f, 0.02f, 0.45f}}, {1.0f, {0.0f, 0.0f, 0.02f, 0.8f}}}, H / W));

  const Vector2 c{W * 0.5f, H * 0.4f};
  StampIcon(p, {Color{1.0f, 0.95f, 0.85f, 0.95f}, 3 * u, {0, 0, 0, 0.6f}, {0, 4 * u}, 10 * u, {0, 0, 0, 0.5f}},
            [&](Painter& lp) { PaintReticle(lp, c, H * 0.13f, Color::white()); });

  TextLook title = GoldTitle(H * 0.1f);
  // These rows are the middle 0.1 H of the title's box, matching the letter size.
  title.fill = GoldBrush(H * 0.6f, H * 0.7f);
  DrawText(t, "LOADING...", {0, H * 0.58f, W, H * 0.14f}, title);

  TextLook tip;
  tip.face = engine::FontStyle::Normal;
  tip.pixelSize = H * 0.034f;
  tip.fill = Color{0.85f, 0.85f, 0.82f};
  tip.shadowOffset = {0, 2 * u};
  tip.shadowBlur = 4 * u;
  DrawText(t, "Tip: a head shot pays twice as much as a body shot.", {0, H * 0.75f, W, H * 0.06f}, tip);
  return t;
}

}  // namespace content
