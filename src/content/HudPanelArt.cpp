// The HUD's cards and panels: briefing, time and health, kills, the upgrade prompt.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/HudArt.h"
#include "content/IconArt.h"

namespace content {

namespace {

// Paints the hunt's cards and panels as textures, and supplies the gold brush, title look and
// framed card that other HUD pictures build on. Each panel is laid out in virtual units and scaled
// by `u`, the picture's width over its design width; the height plays no part in the scale, so a
// picture of other proportions is cut short or left with a gap below. Painting goes from back to
// front: card or glass, clipped decoration, stamped emblems, then coloured details. A clip stays
// on the painter until it is reset, so each one is lifted before work outside it begins.
const Color kGoldLight{1.0f, 0.92f, 0.6f}, kGold{0.93f, 0.68f, 0.2f}, kGoldDark{0.55f, 0.34f, 0.06f};
const Color kCream{0.98f, 0.95f, 0.86f};

// A small, see-through panel for the hunt itself: the landscape should stay visible around it.
Rect PaintGlassPanel(Painter& p, Rect frame, float radius, float u) {
  // The shadow has to come first: the panel's fill is only 0.72 opaque, and a later shadow would
  // darken the fill and its gold edge.
  p.SoftShadow({frame.x, frame.y + 3 * u, frame.width, frame.height}, radius, 6 * u, {0, 0, 0, 0.45f});
  p.FillRoundedRect(frame, radius, Color{0.03f, 0.05f, 0.04f, 0.72f});
  p.StrokeRoundedRect(frame, radius, 1.6f * u, Brush::Vertical(frame.y, frame.y + frame.height,
                                                              {{0.0f, kGoldLight}, {0.5f, kGold}, {1.0f, kGoldDark}}));
  const Rect in{frame.x + 1.6f * u, frame.y + 1.6f * u, frame.width - 3.2f * u, frame.height - 3.2f * u};
  // A faint sheen on the upper half.
  p.SetClip(Clip::RoundedRect(in, radius - 1.6f * u));
  // The sheen reaches zero exactly where its rectangle ends, at 45% of the height, so no edge
  // shows across the glass. The clip keeps its square corners inside the rounded frame.
  p.FillRect({in.x, in.y, in.width, in.height * 0.45f},
             Brush::Vertical(in.y, in.y + in.height * 0.45f, {{0.0f, {1, 1, 1, 0.12f}}, {1.0f, {1, 1, 1, 0.0f}}}));
  p.ResetClip();
  return in;
}

// One look for the stamped emblems here, scaled by `u` and not by the emblem's size, so a big
// rifle and a small heart get outlines of equal weight.
StampLook EmblemLook(float u) {
  StampLook look;
  look.fill = Color::white();
  look.outline = 1.5f * u;
  look.outlineColor = {0.1f, 0.06f, 0.02f};
  look.shadowOffset = {0, 1.5f * u};
  look.shadowBlur = 2.5f * u;
  look.shadowColor = {0, 0, 0, 0.6f};
  return look;
}

// The white silhouette is stamped in one go, so the outline runs round crown and case together;
// dial, ticks and hands are painted over it afterwards. The crown reaches 1.46 r above the centre,
// which callers must leave free.
void PaintStopwatch(Painter& p, Vector2 c, float r, float u) {
  StampIcon(p, EmblemLook(u), [&](Painter& lp) {
    lp.FillRect({c.x - r * 0.18f, c.y - r * 1.32f, r * 0.36f, r * 0.3f}, Color::white());
    lp.FillRoundedRect({c.x - r * 0.36f, c.y - r * 1.46f, r * 0.72f, r * 0.2f}, r * 0.08f, Color::white());
    lp.Line({c.x + r * 0.72f, c.y - r * 0.88f}, {c.x + r * 0.92f, c.y - r * 1.08f}, r * 0.18f, Color::white());
    lp.FillCircle(c, r, Color::white());
  });
  // The dial stops at 0.8 r, leaving a white rim of 0.2 r from the stamped case.
  p.FillCircle(c, r * 0.8f, Brush::Radial({c.x - r * 0.2f, c.y - r * 0.25f}, r,
                                          {{0.0f, {1, 1, 1}}, {1.0f, {0.8f, 0.84f, 0.82f}}}));
  // Ticks stand 30 degrees apart, starting at three o'clock. Every third one begins further in, at
  // 0.56 r, which marks the quarters; they share the outer end at 0.72 r.
  for (int i = 0; i < 12; ++i) {
    const float ang = float(i) / 12.0f * 6.2831853f;
    const float r0 = i % 3 == 0 ? r * 0.56f : r * 0.64f;
    p.Line({c.x + std::cos(ang) * r0, c.y + std::sin(ang) * r0}, {c.x + std::cos(ang) * r * 0.72f, c.y + std::sin(ang) * r * 0.72f},
           r * 0.06f, Color{0.15f, 0.15f, 0.15f});
  }
  // Hands at a few seconds to go, the last part of the dial in red.
  p.FillPolygon(std::vector<Vector2>{c, {c.x + r * 0.8f * std::cos(-1.571f), c.y + r * 0.8f * std::sin(-1.571f)},
                                     {c.x + r * 0.8f * std::cos(-2.3f), c.y + r * 0.8f * std::sin(-2.3f)}},
                Color{0.9f, 0.15f, 0.1f, 0.55f});
  // Straight up is -1.571 radians, so -2.2 lies 36 degrees, or six seconds, before the top: inside
  // the red wedge, which starts at -2.3.
  p.Line(c, {c.x + r * 0.5f * std::cos(-2.2f), c.y + r * 0.5f * std::sin(-2.2f)}, r * 0.12f, Color{0.1f, 0.1f, 0.1f});
  p.Line(c, {c.x, c.y - r * 0.62f}, r * 0.07f, Color{0.85f, 0.1f, 0.08f});
  // The hub goes on last to hide where the two hands meet.
  p.FillCircle(c, r * 0.1f, Color{0.1f, 0.1f, 0.1f});
}

// Traces the well-known heart curve, whose lowest point is y = -17, hence the division by 17: the
// tip falls exactly r below `c`. Y is negated because the picture's y grows downwards. For r = 17
// the notch between the lobes is 5 above the centre and the tip 17 below. The cube keeps the
// sine's sign, which gives the left half.
std::vector<Vector2> HeartPoints(Vector2 c, float r) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 64; ++i) {
    const float t = float(i) / 64.0f * 6.2831853f;
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    pts.push_back({c.x + x / 17.0f * r, c.y - y / 17.0f * r});
  }
  return pts;
}

void PaintHeart(Painter& p, Vector2 c, float r, float u) {
  const auto pts = HeartPoints(c, r);
  StampIcon(p, EmblemLook(u), [&](Painter& lp) { lp.FillPolygon(pts, Color::white()); });
  // Scaled to 0.9 about the same centre, the red heart leaves a white rim that is widest at the
  // tip (0.1 r) and narrow at the notch (about 0.03 r).
  p.FillPolygon(HeartPoints(c, r * 0.9f), Brush::Radial({c.x - r * 0.35f, c.y - r * 0.4f}, r * 1.5f,
                                                        {{0.0f, {1.0f, 0.55f, 0.5f}}, {0.45f, {0.9f, 0.12f, 0.1f}},
                                                         {1.0f, {0.5f, 0.03f, 0.03f}}}));
  p.FillEllipse({c.x - r * 0.42f, c.y - r * 0.42f}, r * 0.22f, r * 0.13f, Color{1, 1, 1, 0.55f});
}

// The anchor is left at TextLook's default; a caller that needs its heading flush left sets it on
// the returned look.
TextLook SmallCaps(float size) {
  TextLook look;
  look.face = engine::FontStyle::Bold;
  look.pixelSize = size;
  look.fill = kGoldLight;
  look.outline = size * 0.1f;
  look.outlineColor = {0.08f, 0.05f, 0.02f};
  look.shadowOffset = {0, size * 0.06f};
  look.shadowBlur = size * 0.08f;
  return look;
}

}  // namespace

// `y0` and `y1` are picture coordinates, not fractions of a shape: pass the top and bottom of what
// is being filled to get the full run from light to dark gold.
Brush HudGoldBrush(float y0, float y1) {
  return Brush::Vertical(y0, y1, {{0.0f, kGoldLight}, {0.45f, kGold}, {1.0f, kGoldDark}});
}

// `y0` and `y1` should hug the letters and not the text box, or only the middle of the gradient
// would show on them. Outline and shadow are fixed from `size` here and do not follow a later
// change of `pixelSize`.
TextLook HudTitleLook(float size, float y0, float y1) {
  TextLook look;
  look.face = engine::FontStyle::Bold;
  look.pixelSize = size;
  look.fill = HudGoldBrush(y0, y1);
  look.outline = size * 0.08f;
  look.outlineColor = {0.16f, 0.08f, 0.03f};
  look.shadowOffset = {0, size * 0.06f};
  look.shadowBlur = size * 0.08f;
  look.shadowColor = {0, 0, 0, 0.6f};
  return look;
}

Rect PaintHudCard(Painter& p, Rect frame, float radius, float u, float bodyAlpha) {
  p.SoftShadow({frame.x, frame.y + 6 * u, frame.width, frame.height}, radius, 12 * u, {0, 0, 0, 0.55f});
  p.FillRoundedRect(frame, radius, Color{0.2f, 0.1f, 0.03f});
  const Rect gold{frame.x + 1.5f * u, frame.y + 1.5f * u, frame.width - 3 * u, frame.height - 3 * u};
  p.FillRoundedRect(gold, radius - 1.5f * u, HudGoldBrush(gold.y, gold.y + gold.height));
  // Dark edge and gold rim take 1.5 + 4.5 = 6 units a side. The upgrade prompt's frame of 274 x
  // 132 at (3, 3) thus yields a body of 262 x 120 at (9, 9).
  const Rect body{gold.x + 4.5f * u, gold.y + 4.5f * u, gold.width - 9 * u, gold.height - 9 * u};
  // Taking the same 6 units off the radius keeps the corners concentric with the frame; the floor
  // of 2 units stops a small radius from reaching zero or below.
  const float br = std::max(radius - 6 * u, 2 * u);
  // The gold beneath is filled right across, so a `bodyAlpha` below 1 lets gold tint the green
  // rather than opening a view through the card.
  p.FillRoundedRect(body, br,
                    Brush::Vertical(body.y, body.y + body.height,
                                    {{0.0f, {0.16f, 0.3f, 0.2f, bodyAlpha}},
                                     {0.55f, {0.09f, 0.18f, 0.12f, bodyAlpha}},
                                     {1.0f, {0.04f, 0.09f, 0.06f, bodyAlpha}}}));
  p.SetClip(Clip::RoundedRect(body, br));
  p.Grain(body, 1.5f * u, 0.06f, 12u);
  p.ResetClip();
  p.StrokeRoundedRect({body.x + 5 * u, body.y + 5 * u, body.width - 10 * u, body.height - 10 * u}, std::max(br - 5 * u, u),
                      1.0f * u, Color{kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.3f});
  return body;
}

engine::Texture PaintBriefingCard(int width, int height) {
  // Laid out for 500 x 550 units, drawn at the left edge; the briefing's texts start 15 units in.
  engine::Texture t("Startbg", width, height);
  Painter p(t);
  const float u = float(width) / 500.0f;
  const float radius = 34 * u;
  // The left corners lie outside the picture, so the card seems to slide in from the edge.
  const Rect frame{-radius - 8 * u, 6 * u, 492 * u + radius + 8 * u, 538 * u};
  // The body spans -36 to 486 units. Its left corners, 28 units in radius, end at x = -8, so the
  // part in the picture has a straight left edge.
  const Rect body = PaintHudCard(p, frame, radius, u);

  // The radius repeats the one PaintHudCard gives the body (34 - 6 = 28 units) and must change
  // with it. The reticle needs the clip: centred on 380 with radius 150, it would run past the
  // body's right edge at 486.
  p.SetClip(Clip::RoundedRect(body, radius - 6 * u));
  PaintReticle(p, {380 * u, 360 * u}, 150 * u, Color{1, 1, 1, 0.05f}, false);
  // Title band and the tray under the start button.
  const Rect band{body.x, body.y, body.width, 104 * u};
  p.FillRect(band, Brush::Vertical(band.y, band.y + band.height, {{0.0f, {0, 0, 0, 0.38f}}, {1.0f, {0, 0, 0, 0.16f}}}));
  p.FillRect({body.x, band.y + band.height - 2 * u, body.width, 2 * u}, HudGoldBrush(0, 1));
  p.FillRoundedRect({84 * u, 450 * u, 274 * u, 90 * u}, 24 * u, Color{0, 0, 0, 0.26f});
  p.ResetClip();

  // The text box starts at 0 and not at `body.x`, so the title is placed within the visible 486
  // units. The gold runs over the middle 44 units of the band, where the 40-unit letters stand.
  DrawText(t, "MISSION BRIEFING", {0, band.y + 8 * u, 486 * u, band.height - 16 * u},
           HudTitleLook(40 * u, band.y + 30 * u, band.y + band.height - 30 * u));
  // Headings over the two texts the HUD writes: the objective and the hunter's tip.
  TextLook caps = SmallCaps(19 * u);
  caps.anchor = engine::TextAnchor::MiddleLeft;
  DrawText(t, "OBJECTIVE", {15 * u, 122 * u, 300 * u, 26 * u}, caps);
  p.FillRect({15 * u, 150 * u, 450 * u, 1.5f * u}, Color{kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.45f});
  DrawText(t, "HUNTER'S TIP", {15 * u, 220 * u, 300 * u, 26 * u}, caps);
  p.FillRect({15 * u, 248 * u, 450 * u, 1.5f * u}, Color{kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.45f});
  // A rifle under the tip, pointing at the start button.
  StampIcon(p, EmblemLook(u), [&](Painter& lp) {
    PaintRifleIcon(lp, {250 * u, 330 * u, 220 * u, 110 * u}, Color{kCream.r, kCream.g, kCream.b, 0.9f});
  });
  return t;
}

engine::Texture PaintTimeHealthPanel(int width, int height) {
  // 236 x 170 units: the time at (110, 18)-(170, 78) and the health from (93, 99) on, panel-local.
  engine::Texture t("counterbg", width, height);
  Painter p(t);
  const float u = float(width) / 236.0f;
  const Rect in = PaintGlassPanel(p, {2 * u, 2 * u, 232 * u, 164 * u}, 18 * u, u);
  // The divider at 86 units passes between the time, which ends at 78, and the health, which
  // starts at 99.
  p.FillRect({in.x + 10 * u, 86 * u, in.width - 20 * u, 1.5f * u}, Color{kGoldLight.r, kGoldLight.g, kGoldLight.b, 0.4f});
  // Stopwatch and heart share x = 52 so that they form one column. With r = 22 the crown tops out
  // near y = 18, level with the time's upper edge.
  PaintStopwatch(p, {52 * u, 50 * u}, 22 * u, u);
  PaintHeart(p, {52 * u, 128 * u}, 24 * u, u);
  return t;
}

engine::Texture PaintKillsPanel(int width, int height) {
  // 236 x 96 units: the count from x = 110 on; the right 18 units stay clear for the pause button.
  engine::Texture t("healthbg", width, height);
  Painter p(t);
  const float u = float(width) / 236.0f;
  PaintGlassPanel(p, {2 * u, 2 * u, 214 * u, 90 * u}, 18 * u, u);
  const Vector2 c{52 * u, 38 * u};
  StampIcon(p, EmblemLook(u), [&](Painter& lp) { PaintReticle(lp, c, 22 * u, Color::white(), false); });
  // The dot is painted after the stamp, straight onto the panel, so that it stays red over the
  // white reticle.
  p.FillCircle(c, 3.2f * u, Color{0.95f, 0.12f, 0.08f});
  TextLook caps = SmallCaps(15 * u);
  // The box runs from 12 to 92 units, so its middle is the emblem's x of 52.
  DrawText(t, "KILLS", {12 * u, 64 * u, 80 * u, 20 * u}, caps);
  return t;
}

engine::Texture PaintUpgradePrompt(int width, int height) {
  // 280 x 140 units.
  engine::Texture t("upgradeweapongtexture", width, height);
  Painter p(t);
  const float u = float(width) / 280.0f;
  const Rect body = PaintHudCard(p, {3 * u, 3 * u, 274 * u, 132 * u}, 20 * u, u, 0.92f);
  DrawText(t, "MISSED AGAIN?", {body.x, body.y + 4 * u, body.width, 30 * u},
           HudTitleLook(24 * u, body.y + 8 * u, body.y + 32 * u));
  StampIcon(p, EmblemLook(u), [&](Painter& lp) { PaintRifleIcon(lp, {36 * u, 34 * u, 150 * u, 66 * u}, Color::white()); });
  // An upward arrow: a stronger rifle waits in the shop.
  const Vector2 base{222 * u, 90 * u};
  StampIcon(p, EmblemLook(u), [&](Painter& lp) {
    const std::vector<Vector2> arrow = {{base.x - 10 * u, base.y},      {base.x - 10 * u, base.y - 26 * u},
                                        {base.x - 24 * u, base.y - 26 * u}, {base.x, base.y - 52 * u},
                                        {base.x + 24 * u, base.y - 26 * u}, {base.x + 10 * u, base.y - 26 * u},
                                        {base.x + 10 * u, base.y}};
    lp.FillPolygon(arrow, Color::white());
  });
  // The green arrow lies inside the white one, 3 units in at the shaft and foot and 5 at the tip,
  // so the stamped arrow shows as a rim. Move both through `base`, or the rim turns lopsided.
  p.FillPolygon(std::vector<Vector2>{{base.x - 7 * u, base.y - 3 * u},  {base.x - 7 * u, base.y - 29 * u},
                                     {base.x - 17 * u, base.y - 29 * u}, {base.x, base.y - 47 * u},
                                     {base.x + 17 * u, base.y - 29 * u}, {base.x + 7 * u, base.y - 29 * u},
                                     {base.x + 7 * u, base.y - 3 * u}},
                Brush::Vertical(base.y - 47 * u, base.y, {{0.0f, {0.6f, 1.0f, 0.45f}}, {1.0f, {0.1f, 0.6f, 0.15f}}}));
  TextLook line;
  line.face = engine::FontStyle::Bold;
  line.pixelSize = 16 * u;
  line.fill = kCream;
  line.outline = 1.4f * u;
  line.outlineColor = {0.02f, 0.05f, 0.03f};
  DrawText(t, "UPGRADE YOUR WEAPON", {body.x, 102 * u, body.width, 24 * u}, line);
  return t;
}

}  // namespace content
