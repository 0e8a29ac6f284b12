#include "content/ControlsArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/IconArt.h"
#include "content/Painter.h"

namespace content {

namespace {

constexpr Color kFireRed{0.86f, 0.16f, 0.10f};
constexpr Color kZoomBlue{0.14f, 0.42f, 0.80f};

std::vector<Vector2> Circle(Vector2 c, float rx, float ry, int n, bool reverse) {
  std::vector<Vector2> pts;
  pts.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * float(reverse ? n - i : i) / float(n);
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

// A cartridge standing up with a flash above its tip, filling `box`.
void PaintFireIcon(Painter& p, Rect box, const Brush& b) {
  const float cx = box.x + box.width / 2, w = box.width * 0.26f;
  const float top = box.y + box.height * 0.34f, bottom = box.y + box.height;
  // Case and bullet.
  p.FillRoundedRect({cx - w / 2, top + box.height * 0.18f, w, bottom - top - box.height * 0.18f}, w * 0.12f, b);
  std::vector<Vector2> tip{{cx - w / 2, top + box.height * 0.2f},
                           {cx - w * 0.42f, top + box.height * 0.08f},
                           {cx, top - box.height * 0.04f},
                           {cx + w * 0.42f, top + box.height * 0.08f},
                           {cx + w / 2, top + box.height * 0.2f}};
  p.FillPolygon(tip, b);
  // Flash: a star burst over the tip.
  std::vector<Vector2> burst = StarPoints({cx, box.y + box.height * 0.14f}, box.width * 0.3f, box.width * 0.12f);
  p.FillPolygon(burst, b);
}

// A scope tube with a plus in its lens.
void PaintZoomIcon(Painter& p, Rect box, const Brush& b) {
  const Vector2 c{box.x + box.width * 0.42f, box.y + box.height * 0.42f};
  const float r = box.width * 0.34f;
  p.StrokeCircle(c, r, r * 0.28f, b);
  p.Line({c.x + r * 0.78f, c.y + r * 0.78f}, {box.x + box.width * 0.95f, box.y + box.height * 0.95f}, r * 0.42f, b);
  p.Line({c.x - r * 0.5f, c.y}, {c.x + r * 0.5f, c.y}, r * 0.22f, b);
  p.Line({c.x, c.y - r * 0.5f}, {c.x, c.y + r * 0.5f}, r * 0.22f, b);
}

}  // namespace

engine::Texture PaintControlButton(int width, int height, ControlIcon icon, ButtonState state) {
  engine::Texture tex(icon == ControlIcon::Fire ? "shootbutton" : "zoombutton", width, height);
  Painter p(tex);
  const Color main = icon == ControlIcon::Fire ? kFireRed : kZoomBlue;
  // A round body in the upper part, the caption below it.
  const float d = std::min(float(width) * 0.84f, float(height) * 0.72f);
  const Rect body{(float(width) - d) / 2, float(height) * 0.04f, d, d};
  const Rect in = PaintButtonBody(p, body, d / 2, main, state);
  const Rect iconBox{in.x + in.width * 0.24f, in.y + in.height * 0.2f, in.width * 0.52f, in.height * 0.58f};
  StampLook look;
  look.fill = Brush::Vertical(iconBox.y, Color{1, 1, 1}, iconBox.y + iconBox.height, Color{0.9f, 0.9f, 0.86f});
  look.outline = std::max(1.5f, d * 0.025f);
  look.outlineColor = Shade(main, -0.55f);
  look.shadowOffset = {0, d * 0.02f};
  look.shadowBlur = d * 0.02f;
  StampIcon(p, look, [&](Painter& lp) {
    if (icon == ControlIcon::Fire)
      PaintFireIcon(lp, iconBox, Color::white());
    else
      PaintZoomIcon(lp, iconBox, Color::white());
  });
  const float captionTop = body.y + d + float(height) * 0.01f;
  PaintCaption(p, icon == ControlIcon::Fire ? "FIRE" : "ZOOM",
               {0, captionTop, float(width), float(height) - captionTop}, (float(height) - captionTop) * 0.7f, main);
  BleedEdgeColours(tex);
  return tex;
}

engine::Texture PaintFirePad(int width, int height, bool pressed) {
  engine::Texture tex(pressed ? "firepad_pressed" : "firepad_normal", width, height);
  Painter p(tex);
  const Vector2 c{float(width) / 2, float(height) * 0.42f};
  const float r = std::min(float(width), float(height)) * 0.48f;
  if (pressed) {
    p.FillCircle(c, r, Brush::Radial(c, r, {{0, Color{1.0f, 0.85f, 0.35f, 0.85f}}, {0.55f, Color{1.0f, 0.45f, 0.1f, 0.6f}},
                                            {1, Color{0.9f, 0.15f, 0.05f, 0}}}));
  } else {
    p.FillCircle(c, r, Brush::Radial(c, r, {{0, Color{0, 0, 0, 0.0f}}, {0.6f, Color{0, 0, 0, 0.28f}},
                                            {1, Color{0, 0, 0, 0}}}));
    p.StrokeCircle(c, r * 0.86f, r * 0.04f, Color{1, 1, 1, 0.45f});
  }
  BleedEdgeColours(tex);
  return tex;
}

engine::Texture PaintCrosshair(int size) {
  engine::Texture tex("crosshair", size, size);
  Painter p(tex);
  const float s = float(size), c = s / 2, gap = s * 0.12f, arm = s * 0.44f;
  const Color edge{0, 0, 0, 0.75f};
  const Color ink{1, 1, 1, 1};
  for (int pass = 0; pass < 2; ++pass) {
    const float w = pass == 0 ? s * 0.075f : s * 0.035f;
    const Color col = pass == 0 ? edge : ink;
    p.Line({c - arm, c}, {c - gap, c}, w, col);
    p.Line({c + gap, c}, {c + arm, c}, w, col);
    p.Line({c, c - arm}, {c, c - gap}, w, col);
    p.Line({c, c + gap}, {c, c + arm}, w, col);
    p.FillCircle({c, c}, pass == 0 ? s * 0.05f : s * 0.025f, col);
  }
  BleedEdgeColours(tex);
  return tex;
}

engine::Texture PaintScopePicture(int width, int height) {
  engine::Texture tex("CrosshairZoom", width, height);
  Painter p(tex);
  const float w = float(width), h = float(height);
  const Vector2 c{w / 2, h / 2};
  // The lens is round on the 4:3 frame it is drawn over.
  const float r = h * 0.47f;
  std::vector<std::vector<Vector2>> veil;
  veil.push_back({{-2, -2}, {w + 2, -2}, {w + 2, h + 2}, {-2, h + 2}});
  veil.push_back(Circle(c, r, r, 256, true));
  p.FillContours(veil, Color{0.01f, 0.01f, 0.012f, 1});
  // The tube's rim darkens the edge of the picture.
  p.FillCircle(c, r, Brush::Radial(c, r, {{0, Color{0, 0, 0, 0}}, {0.82f, Color{0, 0, 0, 0}},
                                          {0.95f, Color{0, 0, 0, 0.45f}}, {1, Color{0, 0, 0, 0.9f}}}));
  p.StrokeCircle(c, r, r * 0.012f, Color{0.12f, 0.12f, 0.13f, 1});
  // Duplex reticle: heavy posts from the rim, fine hairs in the middle, range marks.
  const Color ink{0.02f, 0.02f, 0.02f, 0.95f};
  const float post = r * 0.024f, hair = std::max(1.5f, r * 0.0055f), inner = r * 0.42f;
  p.Line({c.x - r, c.y}, {c.x - inner, c.y}, post, ink);
  p.Line({c.x + inner, c.y}, {c.x + r, c.y}, post, ink);
  p.Line({c.x, c.y + inner}, {c.x, c.y + r}, post, ink);
  p.Line({c.x, c.y - r}, {c.x, c.y - inner}, post, ink);
  p.Line({c.x - inner, c.y}, {c.x + inner, c.y}, hair, ink);
  p.Line({c.x, c.y - inner}, {c.x, c.y + inner}, hair, ink);
  for (int i = 1; i <= 4; ++i) {
    const float d = inner * float(i) / 5.0f, t = r * (i % 2 == 0 ? 0.022f : 0.013f);
    p.Line({c.x - d, c.y - t}, {c.x - d, c.y + t}, hair, ink);
    p.Line({c.x + d, c.y - t}, {c.x + d, c.y + t}, hair, ink);
    p.Line({c.x - t, c.y + d}, {c.x + t, c.y + d}, hair, ink);
  }
  p.FillCircle(c, r * 0.007f, Color{0.9f, 0.08f, 0.05f, 1});
  BleedEdgeColours(tex);
  return tex;
}

}  // namespace content
