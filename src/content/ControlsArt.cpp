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
  // Painted pixel by pixel from distances: the picture covers the whole screen, and the general
  // painter would spend a good part of a second on it.
  engine::Texture tex("CrosshairZoom", width, height);
  const float w = float(width), h = float(height);
  const float cx = w / 2, cy = h / 2;
  const float r = h * 0.47f;  // the lens is round on the 4:3 frame it is drawn over
  const float post = r * 0.012f, hair = std::max(0.75f, r * 0.0028f), inner = r * 0.42f;
  const float rimInner = r * 0.82f, edge = 1.0f;
  auto cover = [](float distance, float halfWidth) { return std::clamp(halfWidth + 0.5f - distance, 0.0f, 1.0f); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = float(x) + 0.5f - cx, py = float(y) + 0.5f - cy;
      std::uint8_t* p = tex.pixel(x, y);
      const float d2 = px * px + py * py;
      if (d2 > (r + 1) * (r + 1)) {
        p[0] = p[1] = p[2] = 0;
        p[3] = 255;
        continue;
      }
      const float d = std::sqrt(d2);
      const float ax = std::fabs(px), ay = std::fabs(py);
      // The veil outside the lens, and the tube's shadow darkening its edge.
      float a = std::clamp((d - r) / edge + 0.5f, 0.0f, 1.0f);
      const float rim = std::clamp((d - rimInner) / (r - rimInner), 0.0f, 1.0f);
      a = std::max(a, rim * rim * 0.9f);
      float ink = 0;
      // Every line of the reticle lies along one of the two axes.
      if (d < r && std::min(ax, ay) < std::max(post, r * 0.022f) + 1) {
        // Heavy posts from the rim towards the middle, fine hairs across it.
        if (ax >= inner) ink = std::max(ink, cover(ay, post));
        if (ay >= inner) ink = std::max(ink, cover(ax, post));
        if (ax < inner + 1) ink = std::max(ink, cover(ay, hair));
        if (ay < inner + 1) ink = std::max(ink, cover(ax, hair));
        // Range marks along the hairs.
        for (int i = 1; i <= 4; ++i) {
          const float m = inner * float(i) / 5.0f, len = r * (i % 2 == 0 ? 0.022f : 0.013f);
          if (ay <= len) ink = std::max(ink, cover(std::fabs(ax - m), hair));
          if (ax <= len && py > 0) ink = std::max(ink, cover(std::fabs(ay - m), hair));
        }
      }
      const float alpha = std::max(a, ink * 0.95f);
      // A small red dot marks the point of aim.
      const float dot = cover(d, r * 0.007f);
      p[0] = std::uint8_t(std::lround(230.0f * dot));
      p[1] = std::uint8_t(std::lround(20.0f * dot));
      p[2] = std::uint8_t(std::lround(12.0f * dot));
      p[3] = std::uint8_t(std::lround(255.0f * std::max(alpha, dot)));
    }
  }
  return tex;
}

}  // namespace content
