// The HUD's buttons and their icons.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/HudArt.h"
#include "content/IconArt.h"

namespace content {

namespace {

// Paints the HUD's buttons as textures and the icon shapes they carry. PaintHudButton lays down
// the glossy body, stamps the icon inside the rectangle the body painter hands back, and fits the
// caption into the width that is left. PaintHudIcon picks the shape for an icon and also serves
// pictures other than buttons. The shapes take a box in picture coordinates, where y grows
// downwards, and keep no state between calls.
constexpr float kPi = 3.14159265f;

// Bars and gap take 0.26 + 0.18 + 0.26 = 0.7 of the box's shorter side, centred: in a box of 80
// the sign is 56 wide and 62.4 tall.
void PaintPauseIcon(Painter& p, Rect box, const Brush& b) {
  const float s = std::min(box.width, box.height);
  const float bar = s * 0.26f, gap = s * 0.18f, tall = s * 0.78f;
  const float x0 = box.x + (box.width - 2 * bar - gap) * 0.5f, y0 = box.y + (box.height - tall) * 0.5f;
  p.FillRoundedRect({x0, y0, bar, tall}, bar * 0.3f, b);
  p.FillRoundedRect({x0 + bar + gap, y0, bar, tall}, bar * 0.3f, b);
}

void PaintRetryIcon(Painter& p, Rect box, const Brush& b) {
  // Three quarters of a ring, turning clockwise into an arrowhead at the top.
  const float s = std::min(box.width, box.height);
  const Vector2 c{box.x + box.width * 0.5f, box.y + box.height * 0.54f};
  const float r = s * 0.34f, w = s * 0.13f;
  const float from = -kPi * 0.35f, to = kPi * 1.25f;
  const int steps = 40;
  Vector2 last{c.x + std::cos(from) * r, c.y + std::sin(from) * r};
  for (int i = 1; i <= steps; ++i) {
    // With y growing downwards a rising angle runs clockwise on the screen. The sweep from -63 to
    // 225 degrees is cut into 40 chords of 7.2 degrees, short enough to look round.
    const float a = from + (to - from) * float(i) / float(steps);
    const Vector2 pt{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    p.Line(last, pt, w, b);
    last = pt;
  }
  // The head sits at the start of the arc and points along the turn.
  const Vector2 tip{c.x + std::cos(from) * r, c.y + std::sin(from) * r};
  const Vector2 along{-std::sin(from), std::cos(from)};
  const Vector2 out{std::cos(from), std::sin(from)};
  const float hl = s * 0.26f, hw = s * 0.2f;
  const Vector2 head[3] = {{tip.x - along.x * hl * 0.4f + out.x * hw, tip.y - along.y * hl * 0.4f + out.y * hw},
                           {tip.x + along.x * hl * 0.6f, tip.y + along.y * hl * 0.6f},
                           {tip.x - along.x * hl * 0.4f - out.x * hw, tip.y - along.y * hl * 0.4f - out.y * hw}};
  p.FillPolygon(head, b);
}

void PaintHomeIcon(Painter& p, Rect box, const Brush& b) {
  const float s = std::min(box.width, box.height);
  const float cx = box.x + box.width * 0.5f, top = box.y + (box.height - s) * 0.5f;
  auto P = [&](float u, float v) { return Vector2{cx + (u - 0.5f) * s, top + v * s}; };
  // Roof and walls in one outline, the door cut out of it.
  const std::vector<Vector2> house = {P(0.5f, 0.06f), P(0.97f, 0.48f), P(0.84f, 0.48f), P(0.84f, 0.94f),
                                      P(0.16f, 0.94f), P(0.16f, 0.48f), P(0.03f, 0.48f)};
  // The door is wound against the house outline, so it is a hole under either common fill rule.
  // Its foot lies on the wall's base line at 0.94, which leaves the doorway open at the bottom.
  const std::vector<Vector2> door = {P(0.40f, 0.94f), P(0.60f, 0.94f), P(0.60f, 0.64f), P(0.40f, 0.64f)};
  const std::vector<Vector2> contours[2] = {house, door};
  p.FillContours(contours, b);
  // Chimney.
  p.FillRect({P(0.70f, 0.12f).x, P(0.70f, 0.12f).y, s * 0.1f, s * 0.22f}, b);
}

void PaintNextIcon(Painter& p, Rect box, const Brush& b) {
  const float s = std::min(box.width, box.height);
  const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
  auto P = [&](float u, float v) { return Vector2{cx + (u - 0.5f) * s, cy + (v - 0.5f) * s}; };
  const std::vector<Vector2> arrow = {P(0.06f, 0.38f), P(0.52f, 0.38f), P(0.52f, 0.14f), P(0.96f, 0.5f),
                                      P(0.52f, 0.86f), P(0.52f, 0.62f), P(0.06f, 0.62f)};
  p.FillPolygon(arrow, b);
  // Stroking the outline in the same brush thickens the arrow by about 0.025 of the side all
  // round; the modulo closes the loop from the last corner to the first.
  for (std::size_t i = 0; i < arrow.size(); ++i) p.Line(arrow[i], arrow[(i + 1) % arrow.size()], s * 0.05f, b);
}

// `unit` is the shorter side of the button's inner rectangle. The outline holds at 2 pixels until
// the unit passes about 57, so icons on small buttons keep a visible edge.
StampLook IconLook(Color main, float unit) {
  StampLook look;
  look.fill = Color::white();
  look.outline = std::max(2.0f, unit * 0.035f);
  look.outlineColor = Shade(main, -0.6f);
  look.shadowOffset = {0, unit * 0.03f};
  look.shadowBlur = unit * 0.045f;
  look.shadowColor = {0, 0, 0, 0.45f};
  return look;
}

}  // namespace

// There is no default case: an icon added to the enum without a case here paints nothing.
void PaintHudIcon(Painter& p, HudIcon icon, Rect box, const Brush& b) {
  switch (icon) {
    case HudIcon::None: break;
    case HudIcon::Pause: PaintPauseIcon(p, box, b); break;
    case HudIcon::Play: PaintPlayIcon(p, box, b); break;
    case HudIcon::Retry: PaintRetryIcon(p, box, b); break;
    case HudIcon::Home: PaintHomeIcon(p, box, b); break;
    case HudIcon::Next: PaintNextIcon(p, box, b); break;
    case HudIcon::Rifle: PaintRifleIcon(p, box, b); break;
  }
}

engine::Texture PaintHudButton(int width, int height, HudIcon icon, const std::string& caption, Color main,
                               ButtonState state) {
  engine::Texture t("hudbutton", width, height);
  Painter p(t);
  const Rect body = ButtonBodyRect(width, height);
  // Bodies less than 1.4 times as wide as high count as square and get the tighter corner, 0.26 of
  // the height against 0.34.
  const bool square = body.width < body.height * 1.4f;
  const Rect in = PaintButtonBody(p, body, body.height * (square ? 0.26f : 0.34f), main, state);
  const float unit = std::min(in.width, in.height);

  if (caption.empty()) {
    const float s = unit * 0.62f;
    const Rect box{in.x + (in.width - s) * 0.5f, in.y + (in.height - s) * 0.5f, s, s};
    StampIcon(p, IconLook(main, unit), [&](Painter& lp) { PaintHudIcon(lp, icon, box, Color::white()); });
    return t;
  }

  Rect captionBox = in;
  if (icon != HudIcon::None) {
    // A rifle is long: it gets a wider box than the square icons, a share of the width.
    const float s = icon == HudIcon::Rifle ? std::min(in.height * 0.56f, in.width * 0.2f) : in.height * 0.56f;
    const float iw = icon == HudIcon::Rifle ? in.width * 0.36f : s;
    const float pad = std::min(in.height * 0.28f, in.width * 0.07f);
    const Rect box{in.x + pad, in.y + (in.height - s) * 0.5f, iw, s};
    StampIcon(p, IconLook(main, unit), [&](Painter& lp) { PaintHudIcon(lp, icon, box, Color::white()); });
    // The 1.3 pads are 0.3 between icon and caption and 1 at the right, matching the left margin.
    // For a rifle in a 200 x 60 interior the pad is 14, the icon spans 14 to 86 and the caption
    // 90.2 to 186.
    captionBox = {box.x + box.width + pad * 0.3f, in.y, in.x + in.width - (box.x + box.width) - pad * 1.3f, in.height};
  }
  // Two-line captions share the height.
  const bool twoLines = caption.find('\n') != std::string::npos;
  float size = in.height * (twoLines ? 0.3f : 0.46f);
  const float w = MeasureText(Font::Get(engine::FontStyle::Bold), caption, size).x;
  // Captions are only ever shrunk, in proportion to the measured width: with 95.8 of room, a
  // caption 110 wide at size 27.6 drops to about 22.1. The test for w > 0 keeps the division sound
  // when there is neither text nor room.
  if (w > captionBox.width * 0.92f && w > 0) size *= captionBox.width * 0.92f / w;
  PaintCaption(p, caption, {captionBox.x, captionBox.y - in.height * 0.02f, captionBox.width, captionBox.height}, size,
               main);
  return t;
}

}  // namespace content
