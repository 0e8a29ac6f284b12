/*
 * Paints the menu screens' pictures in software: each public function makes a texture, draws on it
 * from back to front and returns it by value, keeping nothing between calls. Buttons and tiles
 * start with a shared body painter that returns the rectangle inside the rim, and icons and
 * captions are sized from that rectangle, so they scale with the button. Icons go through
 * StampIcon, which takes a drawing callback and a look for outline and shadow. The landscape draws
 * its random numbers from the seed in its look, so the order of the random calls is part of the
 * picture.
 */
#include "content/ScreenArt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "content/HudArt.h"
#include "content/IconArt.h"
#include "content/LandscapeShapes.h"
#include "content/SkinCatalog.h"
#include "content/TextRaster.h"

namespace content {

namespace {

StampLook WhiteStamp(Color main, float unit) {
  StampLook look;
  look.fill = Color::white();
  // Everything scales with `unit`, but the outline stops at 2 pixels: a unit of 100 gives 5, and
  // below 40 the floor takes over so small icons keep a visible edge.
  look.outline = std::max(2.0f, unit * 0.05f);
  look.outlineColor = Shade(main, -0.6f);
  look.shadowOffset = {0, unit * 0.04f};
  look.shadowBlur = unit * 0.05f;
  look.shadowColor = {0, 0, 0, 0.45f};
  return look;
}

// Only ever shrinks: text 200 wide at size 40 with 150 allowed comes back as 30, and text that
// fits keeps its size. The test for w > 0 keeps an empty measurement out of the division.
float FitSize(const std::string& text, float size, float maxWidth) {
  const float w = MeasureText(Font::Get(engine::FontStyle::Bold), text, size).x;
  return w > maxWidth && w > 0 ? size * maxWidth / w : size;
}

// A round button body centred in the picture's left `width` x `height` pixels; returns its inside.
Rect PaintRoundBody(Painter& p, int width, int height, Color main, ButtonState state) {
  Rect body = ButtonBodyRect(width, height);
  const float side = std::min(body.width, body.height);
  // The largest centred square, since a corner radius of half the side is a circle only on a
  // square. A 120 x 90 body becomes 90 x 90, moved 15 to the right.
  body = {body.x + (body.width - side) * 0.5f, body.y + (body.height - side) * 0.5f, side, side};
  return PaintButtonBody(p, body, side * 0.5f, main, state);
}

// Snow lying on the upper part of a silhouette: the same shape, whitened above a line.
void SnowCap(Painter& p, const std::vector<Vector2>& shape, float from, float to) {
  // Y grows downwards, so `from` is the upper line, with alpha 0.9, and `to` the lower one, where
  // the snow has faded out. Call it after the shape's own fill, or that fill would cover the snow.
  p.FillPolygon(shape, Brush::Vertical(from, to, {{0.0f, {0.95f, 0.97f, 1.0f, 0.9f}}, {1.0f, {0.9f, 0.94f, 1.0f, 0.0f}}}));
}

}  // namespace

engine::Texture PaintHuntingGround(int width, int height, const GroundLook& look) {
  engine::Texture t("huntingground", width, height);
  Painter p(t);
  const float W = float(width), H = float(height);
  // Lengths given as plain numbers are pixels of a picture 1152 high; multiplying by `u` keeps
  // star sizes, ridge steps and grain in proportion at other sizes.
  const float u = H / 1152.0f;
  const float horizon = H * 0.62f;
  p.Clear(look.skyTop);
  // Runs 2 pixels past the horizon, the same depth as the foot of the far hills, so rounding
  // leaves no seam between them.
  p.FillRect({0, 0, W, horizon + 2},
             Brush::Vertical(0, horizon, {{0.0f, look.skyTop}, {0.55f, look.skyMid}, {1.0f, look.skyHorizon}}));
  // Stars and pines share this one generator. The stars draw first, so switching them on also
  // changes the pines that the same seed gives.
  Rng rng(look.seed);
  if (look.stars)
    for (int i = 0; i < 180; ++i) {
      // The power crowds stars towards the top: 0.25 becomes 0.125. None lies lower than 60% of
      // the way to the horizon.
      const float x = rng.Unit() * W, y = std::pow(rng.Unit(), 1.5f) * horizon * 0.6f;
      p.FillCircle({x, y}, rng.Range(0.6f, 1.6f) * u, Color{1.0f, 0.97f, 0.9f, rng.Range(0.3f, 0.9f)});
    }
  // Painted before the hills, which then hide the part of the glow that reaches below the horizon.
  if (look.glow.a > 0) {
    const Vector2 at{W * 0.7f, horizon - H * 0.08f};
    Color edge = look.glow;
    // The same colour at zero alpha, so the glow fades out without turning dark at its rim.
    edge.a = 0;
    // The last brush argument is the ellipse's height over its width, 0.25 H / 0.4 W = 0.625 H /
    // W, so the gradient follows the ellipse's shape.
    p.FillEllipse(at, W * 0.4f, H * 0.25f, Brush::Radial(at, W * 0.4f, {{0.0f, look.glow}, {1.0f, edge}}, 0.625f * H / W));
    // The disc is stronger than its glow: alpha 0.5 gives 0.7, and the cap at 1 is reached from
    // about 0.71.
    p.FillCircle(at, H * 0.035f, Color{1.0f, 0.97f, 0.88f, std::min(1.0f, look.glow.a * 1.4f)});
  }
  // Each layer adds its own offset to the seed, so far hills, near hills and grain differ while
  // one seed still fixes them all.
  const auto far = Ridge(W, horizon - H * 0.04f, H * 0.22f, 260.0f * u, horizon + 2, look.seed + 11, 0.55f);
  // The gradient starts 0.26 H above the horizon, the sum of the 0.04 and 0.22 passed to Ridge.
  // Change them together, and the snow line below too.
  p.FillPolygon(far, Brush::Vertical(horizon - H * 0.26f, horizon, {{0.0f, look.farHills}, {1.0f, Color::Lerp(look.farHills, look.skyHorizon, 0.4f)}}));
  if (look.snow) SnowCap(p, far, horizon - H * 0.26f, horizon - H * 0.08f);
  const auto near = Ridge(W, horizon + H * 0.1f, H * 0.12f, 200.0f * u, H + 2, look.seed + 23, 0.2f);
  p.FillPolygon(near, Brush::Vertical(horizon - H * 0.02f, H, {{0.0f, look.nearHills}, {1.0f, Shade(look.nearHills, -0.5f)}}));
  if (look.snow) SnowCap(p, near, horizon - H * 0.02f, horizon + H * 0.2f);
  // Pines along the near hills, tallest at the edges so the middle stays clear for the buttons.
  for (int i = 0; i < 46; ++i) {
    const float x = rng.Unit() * W;
    const float edge = std::min(x / W, 1.0f - x / W);
    // `edge` is 0 at either side and 0.5 in the middle, so the factor falls from 1.6 to 0.5. In a
    // picture 1000 high, pines are 128 to 256 tall at the sides and 40 to 80 in the middle.
    const float h = H * rng.Range(0.08f, 0.16f) * (1.6f - edge * 2.2f);
    const float foot = horizon + H * 0.1f + rng.Range(0.0f, 0.06f) * H;
    const auto tree = Pine(x, foot, h, h * 0.38f, rng);
    p.FillPolygon(tree, look.trees);
    if (look.snow) SnowCap(p, tree, foot - h, foot - h * 0.4f);
  }
  // Darkens the corners over all the scenery, so it has to follow the trees; the grain then goes
  // over the darkening as well.
  p.FillRect({0, 0, W, H}, Brush::Radial({W * 0.5f, H * 0.45f}, W * 0.75f, {{0.5f, {0, 0, 0, 0}}, {1.0f, {0, 0, 0, 0.5f}}}, H / W * 1.1f));
  p.Grain({0, 0, W, H}, 2.5f * u, 0.035f, look.seed + 3);
  return t;
}

engine::Texture PaintStageFrame(int width, int height, const std::string& title) {
  engine::Texture t("stageframe", width, height);
  Painter p(t);
  const float W = float(width), H = float(height), u = H / 768.0f;
  p.Clear({0, 0, 0, 0});
  p.FillRect({0, 0, W, H * 0.2f}, Brush::Vertical(0, H * 0.2f, {{0.0f, {0.02f, 0.05f, 0.03f, 0.85f}}, {1.0f, {0.02f, 0.05f, 0.03f, 0.0f}}}));
  p.FillRect({0, H * 0.78f, W, H * 0.22f}, Brush::Vertical(H * 0.78f, H, {{0.0f, {0.02f, 0.05f, 0.03f, 0.0f}}, {1.0f, {0.02f, 0.05f, 0.03f, 0.85f}}}));
  p.FillRect({0, 0, W, H}, Brush::Radial({W * 0.5f, H * 0.5f}, W * 0.72f, {{0.62f, {0, 0, 0, 0}}, {1.0f, {0, 0, 0, 0.55f}}}, H / W * 1.2f));
  // A gold rule under the title, fading at both ends.
  p.FillRect({W * 0.25f, 96 * u, W * 0.5f, 2.5f * u},
             Brush::Linear({W * 0.25f, 0}, {W * 0.75f, 0}, {{0.0f, {1, 0.8f, 0.3f, 0}}, {0.5f, {1, 0.82f, 0.36f, 1}}, {1.0f, {1, 0.8f, 0.3f, 0}}}));
  const float size = 46 * u;
  TextLook look = HudTitleLook(size, 24 * u, 24 * u + size);
  // The title's box ends at 90 u, 6 u above the gold rule; a larger title needs both moved.
  DrawText(t, title, {0, 20 * u, W, 70 * u}, look);
  return t;
}

engine::Texture PaintArrowButton(int width, int height, bool right, Color main, ButtonState state) {
  engine::Texture t("arrowbutton", width, height);
  Painter p(t);
  const Rect in = PaintButtonBody(p, ButtonBodyRect(width, height), std::min(width, height) * 0.28f, main, state);
  const float unit = std::min(in.width, in.height);
  const Vector2 c{in.x + in.width * 0.5f, in.y + in.height * 0.5f};
  const float s = unit * 0.3f, dir = right ? 1.0f : -1.0f;
  StampIcon(p, WhiteStamp(main, unit), [&](Painter& lp) {
    // `dir` mirrors the x offsets, so one outline serves both directions. The fourth point is the
    // notch that makes an arrowhead of the triangle: with an inside of 100, the tip lies 22.5
    // ahead of the centre and the notch 1.5 behind it.
    const std::vector<Vector2> chevron = {{c.x - dir * s * 0.6f, c.y - s * 1.1f}, {c.x + dir * s * 0.75f, c.y},
                                          {c.x - dir * s * 0.6f, c.y + s * 1.1f}, {c.x - dir * s * 0.05f, c.y}};
    lp.FillPolygon(chevron, Color::white());
  });
  return t;
}

engine::Texture PaintLevelTile(int width, int height, int number, Color main, ButtonState state) {
  engine::Texture t("leveltile", width, height);
  Painter p(t);
  const Rect in = PaintButtonBody(p, ButtonBodyRect(width, height), std::min(width, height) * 0.16f, main, state);
  PaintCaption(p, "LEVEL", {in.x, in.y + in.height * 0.06f, in.width, in.height * 0.2f}, in.width * 0.2f, main);
  PaintCaption(p, std::to_string(number), {in.x, in.y + in.height * 0.22f, in.width, in.height * 0.6f}, in.height * 0.52f, main);
  // Three small stars along the bottom edge.
  const float r = in.width * 0.075f;
  // The stars are small, so the look is sized from 0.4 of the width; a full-width unit would give
  // them an outline as heavy as a large icon's.
  StampIcon(p, WhiteStamp(main, in.width * 0.4f), [&](Painter& lp) {
    for (int i = -1; i <= 1; ++i) {
      const Vector2 c{in.x + in.width * (0.5f + 0.22f * float(i)), in.y + in.height * 0.86f};
      lp.FillPolygon(StarPoints(c, r, r * 0.45f), Color{1.0f, 0.86f, 0.3f});
    }
  });
  return t;
}

engine::Texture PaintLockedTile(int width, int height) {
  engine::Texture t("lockedtile", width, height);
  Painter p(t);
  const Color grey{0.42f, 0.45f, 0.48f};
  const Rect in = PaintButtonBody(p, ButtonBodyRect(width, height), std::min(width, height) * 0.16f, grey, ButtonState::Normal);
  const float unit = std::min(in.width, in.height);
  const Vector2 c{in.x + in.width * 0.5f, in.y + in.height * 0.55f};
  // The shackle is a ring with two straight legs. The legs start level with the ring's centre and
  // end exactly at the body's top, -0.45 h + 0.3 h = -0.15 h, and the body, drawn last, covers the
  // ring's lower part.
  StampIcon(p, WhiteStamp(grey, unit), [&](Painter& lp) {
    const float w = unit * 0.46f, h = unit * 0.36f;
    lp.StrokeCircle({c.x, c.y - h * 0.45f}, w * 0.3f, unit * 0.07f, Color::white());
    lp.FillRect({c.x - w * 0.3f - unit * 0.035f, c.y - h * 0.45f, unit * 0.07f, h * 0.3f}, Color::white());
    lp.FillRect({c.x + w * 0.3f - unit * 0.035f, c.y - h * 0.45f, unit * 0.07f, h * 0.3f}, Color::white());
    lp.FillRoundedRect({c.x - w * 0.5f, c.y - h * 0.15f, w, h}, unit * 0.05f, Color::white());
  });
  // The keyhole, cut in the lock's colour.
  p.FillCircle({c.x, c.y + unit * 0.06f}, unit * 0.045f, Shade(grey, -0.5f));
  p.FillRect({c.x - unit * 0.018f, c.y + unit * 0.06f, unit * 0.036f, unit * 0.09f}, Shade(grey, -0.5f));
  return t;
}

engine::Texture PaintCloseButton(int width, int height, ButtonState state) {
  engine::Texture t("closebutton", width, height);
  Painter p(t);
  const Color red{0.86f, 0.18f, 0.16f};
  const Rect in = PaintRoundBody(p, width, height, red, state);
  const Vector2 c{in.x + in.width * 0.5f, in.y + in.height * 0.5f};
  const float s = in.width * 0.22f;
  StampIcon(p, WhiteStamp(red, in.width), [&](Painter& lp) {
    lp.Line({c.x - s, c.y - s}, {c.x + s, c.y + s}, in.width * 0.13f, Color::white());
    lp.Line({c.x - s, c.y + s}, {c.x + s, c.y - s}, in.width * 0.13f, Color::white());
  });
  return t;
}

engine::Texture PaintCoinButton(int width, int height, const std::string& caption, Color main, ButtonState state) {
  engine::Texture t("coinbutton", width, height);
  Painter p(t);
  const Rect body = ButtonBodyRect(width, height);
  const Rect in = PaintButtonBody(p, body, body.height * 0.3f, main, state);
  const float rx = in.height * 0.28f;
  PaintCoin(p, {in.x + in.height * 0.5f, in.y + in.height * 0.52f}, rx, rx * 0.9f, rx * 0.25f);
  // The coin's right edge is at 0.78 of the inside height, so text from 0.9 clears it, and 0.1
  // stays free on the right. An inside of 300 x 100 gives text from 90 to 290.
  const Rect text{in.x + in.height * 0.9f, in.y, in.width - in.height * 1.0f, in.height};
  PaintCaption(p, caption, text, FitSize(caption, in.height * 0.42f, text.width * 0.92f), main);
  return t;
}

engine::Texture PaintVideoButton(int width, int height, float share, Color main, ButtonState state) {
  engine::Texture t("videobutton", width, height);
  Painter p(t);
  const Rect in = PaintRoundBody(p, int(float(width) * share), height, main, state);
  // The triangle's centre of gravity lies 0.2 s left of `c`, about 0.044 of the width, so shifting
  // `c` to 0.54 makes the sign look centred.
  const Vector2 c{in.x + in.width * 0.54f, in.y + in.height * 0.5f};
  const float s = in.width * 0.22f;
  StampIcon(p, WhiteStamp(main, in.width), [&](Painter& lp) {
    const std::vector<Vector2> play = {{c.x - s * 0.8f, c.y - s}, {c.x + s, c.y}, {c.x - s * 0.8f, c.y + s}};
    lp.FillPolygon(play, Color::white());
  });
  return t;
}

engine::Texture PaintLowRibbon(int width, int height, float share, Color main) {
  // At least one row, so a tiny share still gives a valid banner. `share` must not exceed 1, or
  // the copy below would start above the picture.
  const int h = std::max(1, int(float(height) * share));
  const engine::Texture ribbon = PaintOutcomeBanner(width, h, "", main);
  engine::Texture t("lowribbon", width, height);
  // Copies whole rows, four values per pixel, to the bottom: with height 100 and share 0.6, ribbon
  // row 0 lands on row 40.
  for (int y = 0; y < h; ++y)
    std::copy(ribbon.pixel(0, y), ribbon.pixel(0, y) + std::size_t(width) * 4, t.pixel(0, height - h + y));
  return t;
}

engine::Texture PaintPlainButton(int width, int height, Color main, ButtonState state) {
  engine::Texture t("plainbutton", width, height);
  Painter p(t);
  const Rect body = ButtonBodyRect(width, height);
  // The same corner radius as the coin button, so the two match side by side.
  PaintButtonBody(p, body, body.height * 0.3f, main, state);
  return t;
}

engine::Texture PaintCoinPanel(int width, int height) {
  engine::Texture t("coinpanel", width, height);
  Painter p(t);
  const float u = float(height) / 70.0f;
  // Leaves 2 u at the sides, 4 u above and 6 u below; the radius of half the height makes the ends
  // fully round.
  const Rect frame{2 * u, 4 * u, float(width) - 4 * u, float(height) - 10 * u};
  PaintHudCard(p, frame, frame.height * 0.5f, u);
  return t;
}

engine::Texture PaintCoinIcon(int width, int height) {
  engine::Texture t("coinicon", width, height);
  Painter p(t);
  const float W = float(width), H = float(height);
  // Bound by both sides, so the pair fits wide and tall pictures; at 0.3 W the coins span 0.08 W
  // to 0.9 W.
  const float rx = std::min(W * 0.3f, H * 0.42f);
  // Two coins, the front one overlapping the back one.
  PaintCoin(p, {W * 0.38f, H * 0.48f}, rx, rx * 0.92f, rx * 0.22f);
  PaintCoin(p, {W * 0.6f, H * 0.54f}, rx, rx * 0.92f, rx * 0.22f);
  return t;
}

engine::Texture PaintCard(int width, int height, const std::string& title, const std::string& bodyText) {
  engine::Texture t("card", width, height);
  Painter p(t);
  // A fixed scale, not one taken from the height, so running text has the same size on cards of
  // different heights.
  const float u = kSkinPixelsPerUnit;
  const Rect frame{6 * u, 4 * u, float(width) - 12 * u, float(height) - 14 * u};
  const Rect body = PaintHudCard(p, frame, 18 * u, u);
  const std::string& text = bodyText;
  if (!title.empty()) {
    // 14% of the inside height, capped at 40 u so tall cards don't get oversized titles.
    const float size = std::min(body.height * 0.14f, 40 * u);
    DrawText(t, title, {body.x, body.y + 8 * u, body.width, size * 1.3f}, HudTitleLook(size, body.y + 8 * u, body.y + 8 * u + size));
  }
  if (!text.empty()) {
    TextLook look;
    look.pixelSize = 21 * u;
    look.fill = Color{0.98f, 0.95f, 0.86f};
    look.shadowOffset = {0, 1.5f * u};
    look.shadowBlur = 2 * u;
    look.wrap = true;
    DrawText(t, text, {body.x + 30 * u, body.y + body.height * 0.3f, body.width - 60 * u, body.height * 0.5f}, look);
  }
  return t;
}

engine::Texture PaintDetailsPage(int width, int height, Rect card, Rect board, const std::vector<BoardRow>& rows) {
  engine::Texture t("detailspage", width, height);
  Painter p(t);
  const float u = float(height) / 768.0f;
  p.Clear({0.02f, 0.04f, 0.03f, 0.55f});
  PaintHudCard(p, card, 22 * u, u);
  const Rect body = PaintHudCard(p, board, 18 * u, u);
  TextLook caption = HudTitleLook(17 * u, 0, 1);
  // Replaces the look's own fill with one gradient over the whole board, so the gold shifts from
  // row to row instead of repeating in each caption.
  caption.fill = HudGoldBrush(body.y, body.y + body.height);
  caption.anchor = engine::TextAnchor::MiddleLeft;
  // `r.y` is measured from the top of the picture, not of the board. Captions keep to the left
  // 45%, leaving the rest of the row free.
  for (const BoardRow& r : rows) DrawText(t, r.caption, {body.x + 8 * u, r.y, body.width * 0.45f, 20 * u}, caption);
  // A faint reticle in the card's corner, as on the HUD's briefing.
  PaintReticle(p, {card.x + card.width * 0.82f, card.y + card.height * 0.62f}, card.height * 0.28f, {1, 1, 1, 0.07f}, false);
  return t;
}

}  // namespace content
