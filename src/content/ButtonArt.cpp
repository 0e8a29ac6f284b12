/*
 * Paints a button picture from back to front, so the order of the calls matters: shadow, hover
 * glow, dark rim, gradient body, bevel, gloss, caption. PaintCaptionButton lays out the body with
 * ButtonBodyRect, has PaintButtonBody paint it, and fits the caption into the rectangle that comes
 * back. Body details are sized from its shorter side, so the look scales with the picture.
 */
#include "content/ButtonArt.h"

#include <algorithm>
#include <cmath>

#include "content/TextRaster.h"

namespace content {

// Blends towards white or scales towards black: a channel of 0.5 becomes 0.61 at 0.22 and 0.375 at
// -0.25. An amount below -1 would make channels negative.
Color Shade(Color c, float amount) {
  if (amount >= 0) {
    Color w = Color::Lerp(c, Color::white(), amount);
    w.a = c.a;
    return w;
  }
  float k = 1.0f + amount;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Rect ButtonBodyRect(int width, int height) {
  // For 200 x 70 the margin is 7 and the body 186 x 56 at (7, 5.6), which leaves 8.4 below it. The
  // margin never drops under 4, so a side of 8 or less leaves no body.
  float m = std::max(4.0f, 0.1f * float(std::min(width, height)));
  return {m, m * 0.8f, float(width) - 2 * m, float(height) - 2 * m};
}

Rect PaintButtonBody(Painter& p, Rect body, float radius, Color main, ButtonState state) {
  const float unit = std::min(body.width, body.height);
  const Color base = state == ButtonState::Hover ? Shade(main, 0.22f)
                     : state == ButtonState::Active ? Shade(main, -0.25f)
                                                   : main;
  // Pressed buttons sink towards their shadow.
  const float sink = state == ButtonState::Active ? unit * 0.035f : 0.0f;
  Rect b{body.x, body.y + sink, body.width, body.height};

  // When pressed, sink and drop add up to 0.05 of the unit, the same as the drop alone otherwise,
  // so the shadow stays put while the body moves.
  const float drop = state == ButtonState::Active ? unit * 0.015f : unit * 0.05f;
  p.SoftShadow({b.x, b.y + drop, b.width, b.height}, radius, unit * 0.07f, {0, 0, 0, 0.5f});
  if (state == ButtonState::Hover) {
    Color glow = Shade(main, 0.7f);
    // Kept inside the margin so the glow never meets the picture's edge.
    float grow = unit * 0.025f;
    p.SoftShadow({b.x - grow, b.y - grow, b.width + 2 * grow, b.height + 2 * grow}, radius + grow, unit * 0.065f, glow);
  }

  // Dark rim, then the body inside it.
  const float rim = std::max(2.0f, unit * 0.04f);
  // Shaded from main, not base, so the rim keeps its colour in all three states.
  p.FillRoundedRect(b, radius, Shade(main, -0.62f));
  Rect in{b.x + rim, b.y + rim, b.width - 2 * rim, b.height - 2 * rim};
  const float rin = std::max(radius - rim, 0.0f);
  p.FillRoundedRect(in, rin,
                    Brush::Vertical(in.y, in.y + in.height,
                                    {{0.0f, Shade(base, 0.35f)}, {0.5f, base}, {1.0f, Shade(base, -0.35f)}}));
  // Bevel: a light upper lip and a dark lower one.
  p.StrokeRoundedRect(in, rin, rim * 0.9f,
                      Brush::Vertical(in.y, in.y + in.height,
                                      {{0.0f, {1, 1, 1, 0.6f}},
                                       {0.35f, {1, 1, 1, 0.0f}},
                                       {0.65f, {0, 0, 0, 0.0f}},
                                       {1.0f, {0, 0, 0, 0.3f}}}));
  // Gloss over the upper half, kept inside the body.
  Rect gloss{in.x + rim, in.y + rim * 0.5f, in.width - 2 * rim, in.height * 0.46f};
  p.SetClip(Clip::RoundedRect(in, rin));
  p.FillRoundedRect(gloss, std::max(rin - rim, gloss.height * 0.5f),
                    Brush::Vertical(gloss.y, gloss.y + gloss.height, {{0.0f, {1, 1, 1, 0.5f}}, {1.0f, {1, 1, 1, 0.1f}}}));
  p.ResetClip();
  // Lies inside the rim and includes the sink, so content placed in it moves with the press.
  return in;
}

void PaintCaption(Painter& p, const std::string& caption, Rect box, float pixelSize, Color main) {
  TextLook look;
  look.face = engine::FontStyle::Bold;
  look.pixelSize = pixelSize;
  look.fill = Color::white();
  look.outline = std::max(1.5f, pixelSize * 0.075f);
  look.outlineColor = Shade(main, -0.6f);
  look.shadowOffset = {0, pixelSize * 0.07f};
  look.shadowBlur = pixelSize * 0.1f;
  look.shadowColor = {0, 0, 0, 0.45f};
  look.anchor = engine::TextAnchor::MiddleCenter;
  look.wrap = false;
  DrawText(p.target(), caption, box, look);
}

engine::Texture PaintCaptionButton(std::string name, int width, int height, const std::string& caption, Color main,
                                   ButtonState state) {
  engine::Texture tex(std::move(name), width, height);
  Painter p(tex);
  Rect body = ButtonBodyRect(width, height);
  Rect in = PaintButtonBody(p, body, body.height * 0.3f, main, state);
  // The caption fills about half the body's height, less when the word is long.
  const Font& font = Font::Get(engine::FontStyle::Bold);
  float size = in.height * 0.52f;
  float w = MeasureText(font, caption, size).x;
  // One linear scaling instead of a search: with 180 inside the rim the limit is 144, so a caption
  // 192 wide has its size multiplied by 0.75.
  if (w > in.width * 0.8f && w > 0) size *= in.width * 0.8f / w;
  PaintCaption(p, caption, {in.x, in.y - in.height * 0.02f, in.width, in.height}, size, main);
  return tex;
}

}  // namespace content
