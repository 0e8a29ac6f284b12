/*
 * Draws icons, a coin and a scope reticle as filled shapes and lines, with dimensions taken as
 * fractions of a box or radius so that they scale. Later shapes cover earlier ones, so the order
 * of the calls is part of the picture. The star outline is computed once as points and shared by
 * the star icon and the coin's emblem. Nothing is kept between calls; the result goes to the
 * painter passed in.
 */
#include "content/IconArt.h"

#include <algorithm>
#include <cmath>


namespace content {

namespace {

// Maps fractions of the box to a point, u to the right and v downwards: (0.5, 0.5) is the centre.
Vector2 At(Rect box, float u, float v) { return {box.x + box.width * u, box.y + box.height * v}; }

}  // namespace

void PaintPlayIcon(Painter& p, Rect box, const Brush& b) {
  // Rounded corners come from drawing the triangle plus round-capped edges.
  float s = std::min(box.width, box.height);
  Vector2 c{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  float r = s * 0.08f;
  // The corners sit inside the box to leave room for the thick edges. With s = 100 the edges add 8
  // on each side, so the shape spans -38 to 50 across and -48 to 48 down, measured from the
  // centre.
  Vector2 a{c.x - s * 0.3f, c.y - s * 0.4f}, bb{c.x - s * 0.3f, c.y + s * 0.4f}, d{c.x + s * 0.42f, c.y};
  const Vector2 tri[3] = {a, d, bb};
  p.FillPolygon(tri, b);
  p.Line(a, d, r * 2, b);
  p.Line(d, bb, r * 2, b);
  p.Line(bb, a, r * 2, b);
}

// Points are fractions of width and height separately, so the rifle stretches with the box instead
// of keeping its proportions.
void PaintRifleIcon(Painter& p, Rect box, const Brush& b) {
  // Side view pointing right: stock, action, barrel and a scope on top.
  const std::vector<Vector2> body = {
      At(box, 0.02f, 0.58f), At(box, 0.05f, 0.50f), At(box, 0.30f, 0.52f), At(box, 0.36f, 0.50f),
      At(box, 0.62f, 0.50f), At(box, 0.64f, 0.52f), At(box, 0.98f, 0.52f), At(box, 0.98f, 0.56f),
      At(box, 0.64f, 0.57f), At(box, 0.60f, 0.62f), At(box, 0.44f, 0.62f), At(box, 0.40f, 0.72f),
      At(box, 0.35f, 0.72f), At(box, 0.35f, 0.62f), At(box, 0.28f, 0.62f), At(box, 0.05f, 0.76f),
      At(box, 0.02f, 0.74f)};
  p.FillPolygon(body, b);
  // Trigger guard.
  p.Line(At(box, 0.40f, 0.66f), At(box, 0.46f, 0.68f), box.height * 0.025f, b);
  // Scope: tube with bells and mounts.
  float h = box.height;
  p.Line(At(box, 0.36f, 0.42f), At(box, 0.60f, 0.42f), h * 0.07f, b);
  const std::vector<Vector2> bell = {At(box, 0.58f, 0.40f), At(box, 0.66f, 0.37f), At(box, 0.66f, 0.47f),
                                     At(box, 0.58f, 0.44f)};
  p.FillPolygon(bell, b);
  const std::vector<Vector2> eye = {At(box, 0.38f, 0.40f), At(box, 0.32f, 0.38f), At(box, 0.32f, 0.46f),
                                    At(box, 0.38f, 0.44f)};
  p.FillPolygon(eye, b);
  // The mounts run from 0.43 to 0.51 of the height, overlapping both the tube, which ends at
  // 0.455, and the body, which starts at 0.50, so no gap shows.
  p.FillRect({box.x + box.width * 0.41f, box.y + h * 0.43f, box.width * 0.03f, h * 0.08f}, b);
  p.FillRect({box.x + box.width * 0.53f, box.y + h * 0.43f, box.width * 0.03f, h * 0.08f}, b);
}

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from straight up (y grows downwards), alternating between the outer and
    // inner radius.
    float a = -engine::Mathf::PI / 2 + float(i) * engine::Mathf::PI / 5;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

void PaintStarIcon(Painter& p, Rect box, const Brush& b) {
  float s = std::min(box.width, box.height);
  // A star reaches 0.5 s above its centre but only about 0.4 s below it, so the centre is set
  // slightly low to balance it.
  Vector2 c{box.x + box.width * 0.5f, box.y + box.height * 0.53f};
  auto pts = StarPoints(c, s * 0.5f, s * 0.22f);
  p.FillPolygon(pts, b);
  // Soften the points a little.
  for (std::size_t i = 0; i < pts.size(); ++i) p.Line(pts[i], pts[(i + 1) % pts.size()], s * 0.04f, b);
}

void PaintGearIcon(Painter& p, Rect box, const Brush& b) {
  float s = std::min(box.width, box.height);
  Vector2 c{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  const int teeth = 8;
  float outer = s * 0.5f, root = s * 0.38f, hole = s * 0.17f;
  std::vector<Vector2> rim;
  for (int i = 0; i < teeth * 4; ++i) {
    // Each tooth: root, rise, top, fall.
    float a = float(i) / float(teeth * 4) * 2 * engine::Mathf::PI;
    // Four points make one tooth, in the order root, outer, outer, root; 32 points in all, 11.25
    // degrees apart.
    float r = (i % 4 == 1 || i % 4 == 2) ? outer : root;
    rim.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  std::vector<Vector2> inner;
  for (int i = 0; i < 48; ++i) {
    float a = -float(i) / 48.0f * 2 * engine::Mathf::PI;  // reversed: a hole
    inner.push_back({c.x + std::cos(a) * hole, c.y + std::sin(a) * hole});
  }
  const std::vector<Vector2> contours[2] = {rim, inner};
  // Both contours go into one call because the hole belongs to the same shape; filling the rim
  // alone would cover the centre.
  p.FillContours(contours, b);
}

void PaintGridIcon(Painter& p, Rect box, const Brush& b) {
  float s = std::min(box.width, box.height);
  // Two cells and the gap add up to the whole shorter side: 42 + 16 + 42 for s = 100.
  float cell = s * 0.42f, gap = s * 0.16f;
  float x0 = box.x + (box.width - 2 * cell - gap) * 0.5f, y0 = box.y + (box.height - 2 * cell - gap) * 0.5f;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      p.FillRoundedRect({x0 + float(i) * (cell + gap), y0 + float(j) * (cell + gap), cell, cell}, cell * 0.28f, b);
}

void PaintCoin(Painter& p, Vector2 c, float rx, float ry, float thickness) {
  const Color edgeDark{0.55f, 0.33f, 0.02f}, edge{0.85f, 0.58f, 0.08f};
  // Rim: the lower ellipse joined to the face by a band.
  p.FillEllipse({c.x, c.y + thickness}, rx, ry, edgeDark);
  // The band joins the two ellipses at their widest points. The face is painted afterwards and
  // hides the band's upper part, leaving only the rim below.
  p.FillRect({c.x - rx, c.y, 2 * rx, thickness}, Brush::Linear({c.x - rx, 0}, {c.x + rx, 0},
                                                              {{0, edgeDark}, {0.4f, edge}, {1, edgeDark}}));
  p.FillEllipse(c, rx, ry, Brush::Radial({c.x - rx * 0.3f, c.y - ry * 0.4f}, rx * 1.3f,
                                         {{0, {1.0f, 0.95f, 0.6f}}, {0.5f, {1.0f, 0.8f, 0.2f}}, {1, {0.85f, 0.55f, 0.05f}}},
                                         ry / rx));
  // Raised inner ring and star, as on a minted coin.
  p.FillEllipse(c, rx * 0.74f, ry * 0.74f, Color{0.8f, 0.52f, 0.04f, 0.55f});
  // Shifted up by 0.03 ry, the lighter disc leaves 0.03 ry of the dark ring at the top and 0.09 ry
  // at the bottom, which reads as relief.
  p.FillEllipse({c.x, c.y - ry * 0.03f}, rx * 0.68f, ry * 0.68f, Color{1.0f, 0.84f, 0.3f});
  // Built around the origin so that y can be flattened by ry / rx before the star is moved to the
  // coin's centre; rx must not be zero.
  auto star = StarPoints({0, 0}, rx * 0.42f, rx * 0.18f);
  for (auto& pt : star) pt = {c.x + pt.x, c.y + pt.y * (ry / rx)};
  p.FillPolygon(star, Color{0.86f, 0.57f, 0.06f});
}

void PaintReticle(Painter& p, Vector2 c, float r, Color ink, bool redDot) {
  // Below a radius of 40 the width stays at 2, so the thin lines derived from it do not vanish.
  float w = std::max(2.0f, r * 0.05f);
  p.StrokeCircle(c, r, w, ink);
  p.StrokeCircle(c, r * 0.86f, w * 0.35f, Color{ink.r, ink.g, ink.b, ink.a * 0.7f});
  float gap = r * 0.18f;
  // Thick outer posts, thin inner hairs.
  p.Line({c.x - r * 1.08f, c.y}, {c.x - r * 0.55f, c.y}, w * 1.3f, ink);
  p.Line({c.x + r * 0.55f, c.y}, {c.x + r * 1.08f, c.y}, w * 1.3f, ink);
  p.Line({c.x, c.y - r * 1.08f}, {c.x, c.y - r * 0.55f}, w * 1.3f, ink);
  p.Line({c.x, c.y + r * 0.55f}, {c.x, c.y + r * 1.08f}, w * 1.3f, ink);
  p.Line({c.x - r * 0.55f, c.y}, {c.x - gap, c.y}, w * 0.4f, ink);
  p.Line({c.x + gap, c.y}, {c.x + r * 0.55f, c.y}, w * 0.4f, ink);
  p.Line({c.x, c.y - r * 0.55f}, {c.x, c.y - gap}, w * 0.4f, ink);
  p.Line({c.x, c.y + gap}, {c.x, c.y + r * 0.55f}, w * 0.4f, ink);
  for (int i = 1; i <= 3; ++i) {
    // Splits the thin hair into four parts and marks the three inner divisions: for r = 100 the
    // ticks lie at 27.25, 36.5 and 45.75.
    float d = gap + (r * 0.55f - gap) * float(i) / 4.0f;
    float t = r * 0.04f;
    p.Line({c.x - d, c.y - t}, {c.x - d, c.y + t}, w * 0.35f, ink);
    p.Line({c.x + d, c.y - t}, {c.x + d, c.y + t}, w * 0.35f, ink);
    // The vertical hair has ticks only below the centre.
    p.Line({c.x - t, c.y + d}, {c.x + t, c.y + d}, w * 0.35f, ink);
  }
  if (redDot) p.FillCircle(c, r * 0.045f, Color{0.95f, 0.1f, 0.08f});
}

}  // namespace content
