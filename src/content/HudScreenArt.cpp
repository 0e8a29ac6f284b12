// The HUD's full-frame veils (pause overlay, outcome screens) and the outcome banners.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/HudArt.h"
#include "content/IconArt.h"

namespace content {

namespace {

// The hunt stays visible, dimmed more towards the edges.
void PaintVeil(Painter& p, float W, float H, float centre, float edge) {
  // The radius is 0.72 of the width, so the middle of the left and right edges lies 0.5 / 0.72 =
  // 0.69 of the way from `centre` to `edge`: with 0.55 and 0.85 the veil is about 0.76 opaque
  // there.
  p.FillRect({0, 0, W, H}, Brush::Radial({W * 0.5f, H * 0.45f}, W * 0.72f,
                                         {{0.0f, {0.0f, 0.02f, 0.01f, centre}}, {1.0f, {0.0f, 0.01f, 0.0f, edge}}}, H / W));
}

// The strip the bottom row of buttons stands on (their rectangles start 97 units above the bottom).
void PaintButtonTray(Painter& p, float W, float H, float u) {
  const Rect tray{0, H - 110 * u, W, 110 * u};
  // The tray begins 13 units above the buttons and fades in from nothing over its first quarter,
  // so it has no hard upper edge against the veil.
  p.FillRect(tray, Brush::Vertical(tray.y, tray.y + tray.height, {{0.0f, {0, 0, 0, 0.0f}}, {0.25f, {0, 0, 0, 0.45f}},
                                                                   {1.0f, {0, 0, 0, 0.65f}}}));
  // The gold line sits 102 units above the bottom, 5 clear of the buttons, and fades out towards
  // both sides.
  p.FillRect({0, tray.y + 8 * u, W, 1.5f * u}, Brush::Linear({0, 0}, {W, 0},
                                                            {{0.0f, {1.0f, 0.85f, 0.4f, 0.0f}},
                                                             {0.5f, {1.0f, 0.85f, 0.4f, 0.6f}},
                                                             {1.0f, {1.0f, 0.85f, 0.4f, 0.0f}}}));
}

}  // namespace

// The board is placed from the top in units of the width, while the tray hangs from the bottom
// edge. They stay apart only while the picture is at least 592 + 110 = 702 units high; at 728 the
// gap is 26.
engine::Texture PaintOutcomeBackdrop(int width, int height) {
  // 1024 x 728 units: the results sit centred on x = 512 from y = 319 to 559, the banner above
  // them from y = 184, the upgrade button right of the board from x = 702.
  engine::Texture t("gameoverTexture", width, height);
  Painter p(t);
  const float W = float(width), H = float(height), u = W / 1024.0f;
  PaintVeil(p, W, H, 0.55f, 0.85f);
  const Rect board{322 * u, 222 * u, 380 * u, 370 * u};
  const Rect body = PaintHudCard(p, board, 30 * u, u, 0.95f);
  // The clip radius is the frame's 30 units less the 6 that PaintHudCard takes for its rim.
  p.SetClip(Clip::RoundedRect(body, 24 * u));
  PaintReticle(p, {512 * u, 430 * u}, 140 * u, Color{1, 1, 1, 0.04f}, false);
  // Faint rules between the rows of figures, which stand 55 units apart.
  for (int i = 0; i < 4; ++i) {
    // Four rules part five rows. With rows starting at 319, 374 and so on, and the last running
    // from 539 to 559, the first gap is 339 to 374 and its middle is 356.5.
    const float y = (356.5f + 55 * float(i)) * u;
    p.FillRect({body.x + 40 * u, y, body.width - 80 * u, 1.5f * u},
               Brush::Linear({body.x + 40 * u, 0}, {body.x + body.width - 40 * u, 0},
                             {{0.0f, {1.0f, 0.85f, 0.4f, 0.0f}},
                              {0.5f, {1.0f, 0.85f, 0.4f, 0.45f}},
                              {1.0f, {1.0f, 0.85f, 0.4f, 0.0f}}}));
  }
  // The clip must go before the tray is painted: the tray lies wholly below the board and would
  // vanish.
  p.ResetClip();
  PaintButtonTray(p, W, H, u);
  return t;
}

engine::Texture PaintPausedOverlay(int width, int height) {
  engine::Texture t("pausedTexture", width, height);
  Painter p(t);
  const float W = float(width), H = float(height), u = W / 1024.0f;
  PaintVeil(p, W, H, 0.45f, 0.75f);
  // A round pause emblem over the title.
  const Vector2 c{512 * u, 250 * u};
  // A square of 140 with radius 70 casts a round shadow, its centre 6 units below the emblem's.
  p.SoftShadow({c.x - 70 * u, c.y - 64 * u, 140 * u, 140 * u}, 70 * u, 14 * u, {0, 0, 0, 0.5f});
  p.FillCircle(c, 72 * u, HudGoldBrush(c.y - 72 * u, c.y + 72 * u));
  // The green disc is 8 units smaller in radius than the gold one under it, which leaves a gold
  // ring.
  p.FillCircle(c, 64 * u, Brush::Vertical(c.y - 64 * u, c.y + 64 * u, {{0.0f, {0.16f, 0.3f, 0.2f}}, {1.0f, {0.04f, 0.1f, 0.06f}}}));
  PaintHudIcon(p, HudIcon::Pause, {c.x - 40 * u, c.y - 40 * u, 80 * u, 80 * u}, Color{1.0f, 0.95f, 0.85f});
  DrawText(t, "PAUSED", {0, 335 * u, W, 110 * u}, HudTitleLook(96 * u, 350 * u, 430 * u));
  TextLook line;
  line.face = engine::FontStyle::Bold;
  line.pixelSize = 28 * u;
  line.fill = Color{0.95f, 0.93f, 0.88f};
  line.outline = 2 * u;
  line.outlineColor = {0, 0, 0, 0.8f};
  line.shadowOffset = {0, 2 * u};
  line.shadowBlur = 4 * u;
  DrawText(t, "The herd waits. Your clock is stopped.", {0, 450 * u, W, 44 * u}, line);
  PaintButtonTray(p, W, H, u);
  return t;
}

// The banner has no virtual unit: tails, folds and stripes are shares of the height, and only the
// band stretches with the width. The width has to exceed 1.8 tails, about 0.99 of the height, or
// no band is left.
engine::Texture PaintOutcomeBanner(int width, int height, const std::string& caption, Color main) {
  engine::Texture t("banner", width, height);
  Painter p(t);
  const float W = float(width), H = float(height);
  const float tail = H * 0.55f, drop = H * 0.16f;
  // The tails hang a little lower, behind the band, cut with a notch.
  for (int side = 0; side < 2; ++side) {
    const float x0 = side == 0 ? 0.0f : W - tail * 1.25f;
    const float x1 = x0 + tail * 1.25f;
    const float notch = side == 0 ? x0 + tail * 0.4f : x1 - tail * 0.4f;
    const float outer = side == 0 ? x0 : x1;
    // Listing the notch last pulls the outer edge inwards between its two corners, which gives the
    // swallowtail.
    const std::vector<Vector2> pts = {{outer, drop},           {side == 0 ? x1 : x0, drop},
                                      {side == 0 ? x1 : x0, H - 1}, {outer, H - 1},
                                      {notch, (drop + H) * 0.5f}};
    p.FillPolygon(pts, Shade(main, -0.45f));
  }
  // At 400 x 100 a tail is 55, so the left one spans 0 to 68.75 and the band starts at 49.5. The
  // overlap of 19.25 is 0.35 of a tail, the width of the fold triangles below; keep these factors
  // in step.
  const Rect band{tail * 0.9f, 0, W - tail * 1.8f, H - drop};
  // Painted after the tails and before the band, the shadow falls on the tails and makes them
  // recede.
  p.SoftShadow({band.x, band.y + drop * 0.3f, band.width, band.height}, 4, drop * 0.6f, {0, 0, 0, 0.5f});
  p.FillRect(band, Brush::Vertical(band.y, band.y + band.height,
                                   {{0.0f, Shade(main, 0.3f)}, {0.5f, main}, {1.0f, Shade(main, -0.3f)}}));
  p.FillRect({band.x, band.y + H * 0.06f, band.width, H * 0.035f}, HudGoldBrush(0, 1));
  p.FillRect({band.x, band.y + band.height - H * 0.095f, band.width, H * 0.035f}, HudGoldBrush(0, 1));
  // The fold where each tail meets the band.
  for (float x : {band.x, band.x + band.width - tail * 0.35f})
    p.FillPolygon(std::vector<Vector2>{{x, band.y + band.height}, {x + tail * 0.35f, band.y + band.height},
                                       {x + (x == band.x ? tail * 0.35f : 0.0f), H - 1}},
                  Shade(main, -0.7f));

  // Only the size, outline width and shadow of the title look survive: the gold fill and the
  // outline colour are replaced by the next two lines.
  TextLook look = HudTitleLook(band.height * 0.56f, band.y + band.height * 0.2f, band.y + band.height * 0.8f);
  look.fill = Color::white();
  look.outlineColor = Shade(main, -0.7f);
  float size = look.pixelSize;
  const float w = MeasureText(Font::Get(engine::FontStyle::Bold), caption, size).x;
  // Long captions shrink to 90% of the band: on a band 301 wide, text measuring 350 at size 47
  // comes down to about 36. Outline and shadow keep the width set for the full size.
  if (w > band.width * 0.9f && w > 0) look.pixelSize = size * band.width * 0.9f / w;
  DrawText(t, caption, {band.x, band.y, band.width, band.height}, look);
  return t;
}

}  // namespace content
