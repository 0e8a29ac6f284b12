// The game's logo: the title across a rifle scope, crowned by a stag's antlers.
#include <cmath>
#include <vector>

#include "content/IconArt.h"
#include "content/MenuArt.h"
#include "content/TextRaster.h"

namespace content {

namespace {

// A tapering antler branch along a polyline (width from w0 at the base to w1 at the tip).
void Branch(Painter& p, const std::vector<Vector2>& pts, float w0, float w1, const Brush& b) {
  float total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) total += (pts[i] - pts[i - 1]).magnitude();
  float run = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    float len = (pts[i] - pts[i - 1]).magnitude();
    const int steps = std::max(1, int(len / 4.0f));
    for (int s = 0; s < steps; ++s) {
      float t0 = float(s) / float(steps), t1 = float(s + 1) / float(steps);
      Vector2 a = pts[i - 1] + (pts[i] - pts[i - 1]) * t0, c = pts[i - 1] + (pts[i] - pts[i - 1]) * t1;
      float f = (run + len * t0) / total;
      p.Line(a, c, w0 + (w1 - w0) * f, b);
    }
    run += len;
  }
}

// One antler in a unit box (x outwards from the skull, y up), scaled and mirrored into place.
void Antler(Painter& p, Vector2 base, float scale, float side, const Brush& b) {
  auto at = [&](float x, float y) { return Vector2{base.x + side * x * scale, base.y - y * scale}; };
  Branch(p, {at(0, 0), at(0.25f, 0.3f), at(0.55f, 0.48f), at(0.95f, 0.62f), at(1.35f, 0.85f), at(1.55f, 1.12f)}, 0.17f * scale,
         0.055f * scale, b);
  // Brow tine forwards, then three tines rising off the beam.
  Branch(p, {at(0.12f, 0.16f), at(0.0f, 0.42f), at(-0.08f, 0.56f)}, 0.11f * scale, 0.04f * scale, b);
  Branch(p, {at(0.5f, 0.46f), at(0.52f, 0.8f), at(0.46f, 1.02f)}, 0.11f * scale, 0.04f * scale, b);
  Branch(p, {at(0.9f, 0.6f), at(0.98f, 0.95f), at(0.95f, 1.2f)}, 0.1f * scale, 0.036f * scale, b);
  Branch(p, {at(1.3f, 0.82f), at(1.22f, 1.05f), at(1.12f, 1.2f)}, 0.085f * scale, 0.032f * scale, b);
}

TextLook TitleLook(float size, Brush fill, float outline, Color outlineColor) {
  TextLook look;
  look.face = engine::FontStyle::Bold;
  look.pixelSize = size;
  look.fill = std::move(fill);
  look.outline = outline;
  look.outlineColor = outlineColor;
  look.shadowColor = {0, 0, 0, 0};
  return look;
}

// Title text with a dark outer outline and shadow, a light inner rim, then the gradient face.
void Title(engine::Texture& t, const char* text, Rect box, float size, const Brush& face) {
  const Color darkBrown{0.16f, 0.08f, 0.03f};
  TextLook outer = TitleLook(size, darkBrown, size * 0.095f, darkBrown);
  outer.shadowOffset = {0, size * 0.06f};
  outer.shadowBlur = size * 0.08f;
  outer.shadowColor = {0, 0, 0, 0.65f};
  DrawText(t, text, box, outer);
  DrawText(t, text, box, TitleLook(size, face, size * 0.035f, {1.0f, 0.93f, 0.72f}));
}

}  // namespace

engine::Texture PaintLogo(int width, int height) {
  engine::Texture t("logo", width, height);
  Painter p(t);
  const float W = float(width), H = float(height);
  const float u = H / 600.0f;  // tuned at 1084 x 600
  const Vector2 c{W * 0.5f, H * 0.56f};
  const float ring = H * 0.35f;

  // Scope: tinted glass, a steel ring, posts reaching past it.
  p.FillCircle(c, ring, Brush::Radial({c.x - ring * 0.3f, c.y - ring * 0.35f}, ring * 1.4f,
                                      {{0.0f, {0.62f, 0.78f, 0.72f, 0.6f}}, {0.6f, {0.2f, 0.32f, 0.3f, 0.75f}}, {1.0f, {0.04f, 0.08f, 0.08f, 0.9f}}}));
  StampIcon(p, {Color{0.06f, 0.05f, 0.05f}, 2.5f * u, {0.9f, 0.9f, 0.85f, 0.5f}, {0, 4 * u}, 8 * u, {0, 0, 0, 0.4f}},
            [&](Painter& lp) { PaintReticle(lp, c, ring, Color::white()); });
  p.StrokeCircle(c, ring, ring * 0.07f,
                 Brush::Vertical(c.y - ring, c.y + ring,
                                 {{0.0f, {0.85f, 0.86f, 0.88f}}, {0.5f, {0.45f, 0.46f, 0.5f}}, {1.0f, {0.2f, 0.2f, 0.24f}}}));
  p.StrokeCircle(c, ring * 1.035f, ring * 0.012f, Color{0.1f, 0.1f, 0.12f});
  p.StrokeCircle(c, ring * 0.965f, ring * 0.012f, Color{0.1f, 0.1f, 0.12f});

  // Antlers rise off the top of the scope.
  const Brush bone = Brush::Vertical(c.y - ring - H * 0.3f, c.y - ring,
                                     {{0.0f, {1.0f, 0.96f, 0.86f}}, {1.0f, {0.72f, 0.56f, 0.36f}}});
  StampLook antlerLook{bone, 5.0f * u, {0.18f, 0.1f, 0.04f}, {0, 5 * u}, 8 * u, {0, 0, 0, 0.5f}};
  StampIcon(p, antlerLook, [&](Painter& lp) {
    for (float side : {-1.0f, 1.0f}) Antler(lp, {c.x + side * ring * 0.2f, c.y - ring * 0.88f}, H * 0.175f, side, Color::white());
  });

  // The title over the glass.
  const Brush gold = Brush::Vertical(c.y - H * 0.34f, c.y + H * 0.2f,
                                     {{0.0f, {1.0f, 0.97f, 0.72f}},
                                      {0.45f, {1.0f, 0.78f, 0.22f}},
                                      {0.55f, {0.96f, 0.62f, 0.1f}},
                                      {1.0f, {0.72f, 0.34f, 0.04f}}});
  const float wildSize = H * 0.18f, hunterSize = H * 0.29f;
  Title(t, "WILD", {0, c.y - H * 0.33f, W, H * 0.22f}, wildSize, gold);
  Title(t, "HUNTER", {0, c.y - H * 0.14f, W, H * 0.32f}, hunterSize, gold);

  // A ribbon across the bottom of the scope.
  const float ry = c.y + H * 0.22f, rh = H * 0.1f, rw = W * 0.42f;
  const Color red{0.72f, 0.1f, 0.08f}, darkRed{0.38f, 0.03f, 0.03f};
  for (float side : {-1.0f, 1.0f}) {
    float x0 = c.x + side * rw * 0.5f;
    const std::vector<Vector2> tail = {{x0 - side * rh * 0.2f, ry + rh * 0.25f},
                                       {x0 + side * rh * 1.1f, ry + rh * 0.25f},
                                       {x0 + side * rh * 0.8f, ry + rh * 0.75f},
                                       {x0 + side * rh * 1.1f, ry + rh * 1.25f},
                                       {x0 - side * rh * 0.2f, ry + rh * 1.25f}};
    p.FillPolygon(tail, darkRed);
  }
  p.SoftShadow({c.x - rw * 0.5f, ry + rh * 0.08f, rw, rh}, rh * 0.1f, rh * 0.25f, {0, 0, 0, 0.5f});
  p.FillRoundedRect({c.x - rw * 0.5f, ry, rw, rh}, rh * 0.1f,
                    Brush::Vertical(ry, ry + rh, {{0.0f, Shade(red, 0.25f)}, {0.5f, red}, {1.0f, Shade(red, -0.3f)}}));
  p.StrokeRoundedRect({c.x - rw * 0.5f, ry, rw, rh}, rh * 0.1f, 3 * u, Color{0.3f, 0.02f, 0.02f});
  TextLook sub;
  sub.face = engine::FontStyle::Bold;
  sub.pixelSize = rh * 0.52f;
  sub.fill = Color{1.0f, 0.93f, 0.78f};
  sub.outline = 2.5f * u;
  sub.outlineColor = {0.3f, 0.02f, 0.02f};
  sub.shadowColor = {0, 0, 0, 0};
  DrawText(t, "HUNTING SEASON", {c.x - rw * 0.5f, ry, rw, rh}, sub);
  return t;
}

}  // namespace content
