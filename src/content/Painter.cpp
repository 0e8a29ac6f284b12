/*
 * Paints shapes, masks and grain into a texture's RGBA bytes by working out how much of each pixel
 * is covered. Most shapes go through Shade, which asks a coverage function at each pixel's centre,
 * applies the clip and passes the brush's colour to Blend; polygons and masks find their coverage
 * in their own way but end in Blend too. Blend checks no bounds, so its callers here trim to the
 * texture first. Stamp layers a shadow, an outline and a fill from one mask. Grain changes pixels
 * at once, unless a GrainDeferral is active on the thread, which is then given the pass instead.
 */
#include "content/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/Noise.h"

namespace content {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// One pixel of anti-aliasing across a signed distance.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// An estimate that is good near the edge, where the anti-aliasing needs it, and exact for circles:
// with both radii 10 and `dx` 12, k0 is 1.2 and k1 0.12, which gives 1.2 * 0.2 / 0.12 = 2.
float EllipseDistance(float dx, float dy, float rx, float ry) {
  rx = std::max(rx, 1e-3f);
  ry = std::max(ry, 1e-3f);
  float k0 = Length(dx / rx, dy / ry);
  float k1 = Length(dx / (rx * rx), dy / (ry * ry));
  // At the very centre the division would be 0 by 0; the depth there is the shorter radius.
  if (k1 < 1e-9f) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 pa = p - a, ba = b - a;
  float len2 = ba.x * ba.x + ba.y * ba.y;
  // How far along the segment the nearest point lies, held to its ends, which is what gives lines
  // round caps. A segment without length counts as its one point, so it paints a dot.
  float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).magnitude();
}

// The cast cuts off the fraction, so the added half rounds to the nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Negative inside, 0 on the edge, positive outside. The radius is held to half the shorter side: a
// 10 by 4 rectangle asked for radius 9 gets 2 and becomes a pill.
float RoundedRectDistance(Vector2 p, Rect r, float radius) {
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min(hx, hy));
  // The absolute value folds the four corners into one; qx and qy are then measured from the
  // centre of that corner's arc, and only where both are positive does the arc shape the distance.
  float qx = std::fabs(p.x - (r.x + hx)) - hx + radius;
  float qy = std::fabs(p.y - (r.y + hy)) - hy + radius;
  float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// ---- Brush ----

Brush Brush::Linear(Vector2 p0, Vector2 p1, std::vector<ColorStop> stops) {
  Brush b;
  b.kind_ = Kind::Linear;
  b.p0_ = p0;
  Vector2 d = p1 - p0;
  float len2 = std::max(d.x * d.x + d.y * d.y, 1e-6f);
  // The axis over its squared length, so that a dot product with it runs from 0 at p0 to 1 at p1:
  // from x 10 to x 30 it is 20 / 400 = 0.05, and x 20 gives 0.5. The floor on the squared length
  // keeps two equal points from dividing by zero.
  b.dir_ = d / len2;
  b.stops_ = std::move(stops);
  // Sample and At read the first stop without asking, so the list must never be empty.
  if (b.stops_.empty()) b.stops_.push_back({0, Color::clear()});
  return b;
}

Brush Brush::Vertical(float y0, Color top, float y1, Color bottom) {
  return Linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}});
}

Brush Brush::Vertical(float y0, float y1, std::vector<ColorStop> stops) {
  return Linear({0, y0}, {0, y1}, std::move(stops));
}

Brush Brush::Radial(Vector2 centre, float radius, std::vector<ColorStop> stops, float aspect) {
  Brush b;
  b.kind_ = Kind::Radial;
  b.p0_ = centre;
  radius = std::max(radius, 1e-3f);
  // For a radial brush this holds one over each radius, not a direction: radius 40 with aspect 0.5
  // reaches the last colours 40 pixels out sideways but 20 up or down.
  b.dir_ = {1.0f / radius, 1.0f / std::max(radius * aspect, 1e-3f)};
  b.stops_ = std::move(stops);
  if (b.stops_.empty()) b.stops_.push_back({0, Color::clear()});
  return b;
}

// Expects the stops in rising order of `at`. Before the first and past the last the end colours
// simply go on.
Color Brush::Sample(float t) const {
  if (t <= stops_.front().at) return stops_.front().color;
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].at) {
      float span = stops_[i].at - stops_[i - 1].at;
      // Stops that almost coincide make a hard edge in the later colour instead of a division by
      // next to nothing.
      float f = span > 1e-6f ? (t - stops_[i - 1].at) / span : 1.0f;
      return Color::Lerp(stops_[i - 1].color, stops_[i].color, f);
    }
  }
  return stops_.back().color;
}

Color Brush::At(float x, float y) const {
  switch (kind_) {
    case Kind::Solid:
      return stops_.front().color;
    case Kind::Linear:
      return Sample((x - p0_.x) * dir_.x + (y - p0_.y) * dir_.y);
    case Kind::Radial:
      return Sample(Length((x - p0_.x) * dir_.x, (y - p0_.y) * dir_.y));
  }
  return stops_.front().color;
}

// ---- Mask ----

Mask Mask::Dilated(float radius) const {
  Mask out(width, height);
  // Far enough for each offset with some weight: for radius 1.5 it is 2, where (1, 0) weighs 1,
  // (1, 1) about 0.59 and (2, 0) nothing.
  int reach = int(std::ceil(radius + 0.5f));
  // Disc weights, anti-aliased at the rim.
  std::vector<float> kernel;
  std::vector<std::pair<int, int>> offsets;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      float w = std::clamp(radius + 0.5f - Length(float(dx), float(dy)), 0.0f, 1.0f);
      if (w > 0) {
        kernel.push_back(w);
        offsets.emplace_back(dx, dy);
      }
    }
  // The grown shape is the shape itself plus discs around its edge pixels: a disc around an
  // inner pixel never reaches further than the discs of the edge between. So only edges scatter.
  out.value = value;
  // Places beyond the mask count as not full, so a shape that touches the border keeps its border
  // pixels as edges.
  auto full = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && value[std::size_t(y) * width + x] >= 1.0f; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float v = value[std::size_t(y) * width + x];
      if (v <= 0) continue;
      if (v >= 1.0f && full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1)) continue;
      for (std::size_t k = 0; k < kernel.size(); ++k) {
        int tx = x + offsets[k].first, ty = y + offsets[k].second;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        float& o = out(tx, ty);
        // The greatest weight wins, as adding up overlapping discs would harden the soft rim. The
        // loop reads this mask and writes the copy, so grown pixels do not grow again.
        o = std::max(o, v * kernel[k]);
      }
    }
  return out;
}

// Box blurs along rows, then columns, three times over, which comes close to a Gaussian. The shape
// spreads by up to three times `radius`, and what would pass the mask's border is lost, so the
// mask needs that much empty margin.
Mask Mask::Blurred(int radius) const {
  Mask cur = *this;
  if (radius <= 0 || width <= 0 || height <= 0) return cur;
  std::vector<float> line(std::size_t(std::max(width, height)));
  const float norm = 1.0f / float(2 * radius + 1);
  auto pass = [&](int count, int length, auto get) {
    for (int i = 0; i < count; ++i) {
      // The line is copied first because the results overwrite the cells they are worked out from.
      for (int j = 0; j < length; ++j) line[std::size_t(j)] = get(i, j);
      float sum = 0;
      for (int j = -radius; j <= radius; ++j) sum += (j >= 0 && j < length) ? line[std::size_t(j)] : 0.0f;
      for (int j = 0; j < length; ++j) {
        get(i, j) = sum * norm;
        // The window slides by one, taking in a value ahead and letting one go behind, so the cost
        // does not grow with the radius. Places off either end count as 0.
        int add = j + radius + 1, drop = j - radius;
        if (add < length) sum += line[std::size_t(add)];
        if (drop >= 0) sum -= line[std::size_t(drop)];
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(height, width, [&](int y, int x) -> float& { return cur(x, y); });
    pass(width, height, [&](int x, int y) -> float& { return cur(x, y); });
  }
  return cur;
}

// ---- Painter ----

void Painter::Clear(Color c) {
  // Replaces all four bytes, alpha too, with no blending and no regard for the clip.
  const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (std::size_t i = 0; i + 3 < t_.rgba.size(); i += 4) std::copy(px, px + 4, &t_.rgba[i]);
}

// `x` and `y` must lie inside the texture. The stored colour is not multiplied by its alpha, which
// is why the cases below weigh the two colours differently.
void Painter::Blend(int x, int y, Color c, float coverage) {
  float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  if (a <= 0.0f) return;
  std::uint8_t* p = &t_.rgba[(std::size_t(y) * std::size_t(t_.width) + std::size_t(x)) * 4];
  const float src[3] = {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
  if (a >= 1.0f || p[3] == 0) {
    // Covering, or over nothing: the colour is the source's own.
    for (int i = 0; i < 3; ++i) p[i] = ToByte(src[i]);
    p[3] = ToByte(a);
    return;
  }
  // An opaque pixel stays opaque, so its alpha is left as it is and no division is needed: white
  // at 0.25 over black gives 64.
  if (p[3] == 255) {
    for (int i = 0; i < 3; ++i) p[i] = ToByte(src[i] * a + p[i] * (1.0f / 255.0f) * (1.0f - a));
    return;
  }
  float da = p[3] * (1.0f / 255.0f);
  // Source over destination for a half-seen pixel: 0.5 over 0.5 gives alpha 0.75, with two thirds
  // of the colour from the source and one third kept. The two shares add up to 1, so the colour
  // does not darken. `a` is above 0 here, so `oa` is too.
  float oa = a + da * (1.0f - a);
  float keep = da * (1.0f - a) / oa, take = a / oa;
  for (int i = 0; i < 3; ++i) p[i] = ToByte(src[i] * take + p[i] * (1.0f / 255.0f) * keep);
  p[3] = ToByte(oa);
}

// The clip's edge is anti-aliased like a shape's, so callers multiply by this value instead of
// testing for in or out.
float ClipCoverage(const Clip& clip, float px, float py) {
  switch (clip.kind) {
    case Clip::Kind::None:
      return 1.0f;
    case Clip::Kind::RoundedRect:
      return Coverage(RoundedRectDistance({px, py}, clip.rect, clip.radius));
    case Clip::Kind::Ellipse: {
      float rx = clip.rect.width * 0.5f, ry = clip.rect.height * 0.5f;
      return Coverage(EllipseDistance(px - clip.rect.x - rx, py - clip.rect.y - ry, rx, ry));
    }
  }
  return 1.0f;
}

template <class CoverageFn>
void Painter::Shade(float x0, float y0, float x1, float y1, const Brush& b, CoverageFn&& coverage) {
  // The box is widened by a pixel on each side to take in the soft rim, then cut to the texture,
  // which keeps Blend's indices in range.
  int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
  int ix1 = std::min(t_.width, int(std::ceil(x1)) + 1), iy1 = std::min(t_.height, int(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y) {
    float cy = float(y) + 0.5f;
    for (int x = ix0; x < ix1; ++x) {
      float cx = float(x) + 0.5f;
      float cov = coverage(cx, cy);
      // Pixels outside the shape leave here, before the cost of the clip and the brush.
      if (cov <= 0.0f) continue;
      cov *= ClipCoverage(cx, cy);
      if (cov <= 0.0f) continue;
      Blend(x, y, b.At(cx, cy), cov);
    }
  }
}

void Painter::FillRect(Rect r, const Brush& b) { FillRoundedRect(r, 0, b); }

void Painter::FillRoundedRect(Rect r, float radius, const Brush& b) {
  Shade(r.x, r.y, r.x + r.width, r.y + r.height, b,
        [&](float x, float y) { return Coverage(RoundedRectDistance({x, y}, r, radius)); });
}

void Painter::StrokeRoundedRect(Rect r, float radius, float width, const Brush& b) {
  Rect inner{r.x + width, r.y + width, r.width - 2 * width, r.height - 2 * width};
  // Taking the width off the radius keeps both arcs on one centre, so the band is as wide at the
  // corners as along the sides.
  float innerRadius = std::max(radius - width, 0.0f);
  Shade(r.x, r.y, r.x + r.width, r.y + r.height, b, [&](float x, float y) {
    float outer = RoundedRectDistance({x, y}, r, radius);
    float in = inner.width > 0 && inner.height > 0 ? RoundedRectDistance({x, y}, inner, innerRadius) : -1e9f;
    // The greater of two distances is the overlap of two shapes, and the minus sign turns the
    // inner one inside out: what remains is inside the outer edge and outside the inner.
    return Coverage(std::max(outer, -in));
  });
}

void Painter::FillEllipse(Vector2 c, float rx, float ry, const Brush& b) {
  Shade(c.x - rx, c.y - ry, c.x + rx, c.y + ry, b,
        [&](float x, float y) { return Coverage(EllipseDistance(x - c.x, y - c.y, rx, ry)); });
}

void Painter::StrokeCircle(Vector2 c, float r, float width, const Brush& b) {
  float reach = r + width * 0.5f;
  Shade(c.x - reach, c.y - reach, c.x + reach, c.y + reach, b, [&](float x, float y) {
    // The band lies half on either side of the circle: radius 10 and width 4 cover 8 to 12.
    return Coverage(std::fabs(Length(x - c.x, y - c.y) - r) - width * 0.5f);
  });
}

void Painter::Line(Vector2 a, Vector2 b, float width, const Brush& brush) {
  float h = width * 0.5f;
  Shade(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h, brush,
        [&](float x, float y) { return Coverage(SegmentDistance({x, y}, a, b) - h); });
}

void Painter::SoftShadow(Rect r, float radius, float blur, Color c) {
  blur = std::max(blur, 0.5f);
  Shade(r.x - blur, r.y - blur, r.x + r.width + blur, r.y + r.height + blur, c, [&](float x, float y) {
    // Half strength on the edge itself, about 0.998 at `blur` pixels inside and 0.002 at `blur`
    // outside, so the box widened by `blur` cuts off nothing that shows.
    return 0.5f * std::erfc(RoundedRectDistance({x, y}, r, radius) / (0.5f * blur));
  });
}

void Painter::FillPolygon(std::span<const Vector2> pts, const Brush& b) {
  std::vector<Vector2> one(pts.begin(), pts.end());
  FillContours(std::span<const std::vector<Vector2>>(&one, 1), b);
}

// Fills by the nonzero winding rule over all contours together: an inner contour running against
// the outer one cuts a hole, one running the same way stays filled.
void Painter::FillContours(std::span<const std::vector<Vector2>> contours, const Brush& b) {
  if (t_.width <= 0 || t_.height <= 0) return;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  struct Edge {
    Vector2 a, c;
  };
  std::vector<Edge> edges;
  for (const auto& pts : contours) {
    if (pts.size() < 3) continue;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Vector2& p = pts[i];
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      // The remainder joins the last point back to the first, so contours need not repeat their
      // start.
      edges.push_back({p, pts[(i + 1) % pts.size()]});
    }
  }
  if (edges.empty()) return;
  int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(t_.height, int(std::ceil(maxY)));
  int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(t_.width, int(std::ceil(maxX)) + 1);
  if (y0 >= y1 || x0 >= x1) return;

  // Eight sub-scanlines per row, exact horizontal coverage on each.
  constexpr int kSub = 8;
  std::vector<float> acc(std::size_t(x1 - x0));
  std::vector<std::pair<float, int>> hits;
  // Shares a span out among the pixels it crosses. From 2.25 to 4.5, pixel 2 gets 0.75 of `w`,
  // pixel 3 all of it and pixel 4 half.
  auto addSpan = [&](float l, float r, float w) {
    l = std::max(l, float(x0));
    r = std::min(r, float(x1));
    if (r <= l) return;
    int il = int(std::floor(l)), ir = int(std::floor(r));
    if (il == ir) {
      acc[std::size_t(il - x0)] += (r - l) * w;
      return;
    }
    acc[std::size_t(il - x0)] += (float(il + 1) - l) * w;
    for (int i = il + 1; i < ir; ++i) acc[std::size_t(i - x0)] += w;
    // A span cut at the right border ends exactly on x1, one past the end of `acc`.
    if (ir < x1) acc[std::size_t(ir - x0)] += (r - float(ir)) * w;
  };
  for (int y = y0; y < y1; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    bool any = false;
    for (int s = 0; s < kSub; ++s) {
      float sy = float(y) + (float(s) + 0.5f) / kSub;
      hits.clear();
      for (const Edge& e : edges) {
        const Vector2 &a = e.a, &c = e.c;
        // Level edges cross no sub-scanline and would divide by zero below.
        if (a.y == c.y) continue;
        bool down = c.y > a.y;
        float lo = down ? a.y : c.y, hi = down ? c.y : a.y;
        // The lower end counts and the upper does not, so a corner shared by two edges going the
        // same way is hit once; two hits would upset the winding.
        if (sy < lo || sy >= hi) continue;
        hits.emplace_back(a.x + (sy - a.y) / (c.y - a.y) * (c.x - a.x), down ? 1 : -1);
      }
      if (hits.size() < 2) continue;
      std::sort(hits.begin(), hits.end());
      int winding = 0;
      for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
        winding += hits[i].second;
        // Between this crossing and the next the winding is constant, so the whole stretch is
        // either filled or left out.
        if (winding != 0) {
          addSpan(hits[i].first, hits[i + 1].first, 1.0f / kSub);
          any = true;
        }
      }
    }
    if (!any) continue;
    for (int x = x0; x < x1; ++x) {
      // Rounding in the eight added shares may carry a full pixel slightly past 1.
      float cov = std::min(acc[std::size_t(x - x0)], 1.0f);
      if (cov <= 0) continue;
      float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
      cov *= ClipCoverage(cx, cy);
      if (cov > 0) Blend(x, y, b.At(cx, cy), cov);
    }
  }
}

// Lays the mask's top left corner at (`ox`, `oy`), which may be off the texture. The brush is read
// at the texture's coordinates, not the mask's, so a gradient must be placed where the stamp will
// land.
void Painter::PaintMask(const Mask& m, int ox, int oy, const Brush& brush) {
  for (int my = 0; my < m.height; ++my) {
    int y = oy + my;
    if (y < 0 || y >= t_.height) continue;
    for (int mx = 0; mx < m.width; ++mx) {
      int x = ox + mx;
      if (x < 0 || x >= t_.width) continue;
      float v = m.value[std::size_t(my) * m.width + mx];
      if (v <= 0) continue;
      float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
      v *= ClipCoverage(cx, cy);
      if (v > 0) Blend(x, y, brush.At(cx, cy), std::min(v, 1.0f));
    }
  }
}

void Painter::Stamp(const Mask& m, int x, int y, const StampLook& look) {
  Mask outlined = look.outline > 0 ? m.Dilated(look.outline) : Mask{};
  // The shadow is cast by the outlined shape where there is an outline, else by the mask itself.
  const Mask& body = look.outline > 0 ? outlined : m;
  // A shadow with neither blur nor offset would lie right under the body, so it is skipped.
  bool shadow = look.shadowColor.a > 0 && (look.shadowBlur > 0 || look.shadowOffset.x != 0 || look.shadowOffset.y != 0);
  if (shadow) {
    Mask soft = body.Blurred(int(std::lround(look.shadowBlur * 0.5f)));
    PaintMask(soft, x + int(std::lround(look.shadowOffset.x)), y + int(std::lround(look.shadowOffset.y)),
              look.shadowColor);
  }
  // The outline is painted as a whole grown shape, not a ring; the fill has to come after it to
  // cover the middle.
  if (look.outline > 0) PaintMask(outlined, x, y, look.outlineColor);
  PaintMask(m, x, y, look.fill);
}

int StampLook::Padding() const {
  // Stamp blurs with half of shadowBlur as radius, and Blurred spreads by three radii, hence 1.5.
  // An outline of 2 with a blur of 4 gives 2 + 6 + 2 = 10.
  float shadow = shadowColor.a > 0 ? shadowBlur * 1.5f : 0.0f;
  return int(std::ceil(outline + shadow)) + 2;
}

Mask AlphaMask(const engine::Texture& t) {
  Mask m(t.width, t.height);
  for (std::size_t i = 0; i < m.value.size(); ++i) m.value[i] = t.rgba[i * 4 + 3] / 255.0f;
  return m;
}

// Gives fully transparent pixels near a shape the mean colour of their neighbours and leaves their
// alpha at 0, so that filtering across the edge does not mix in whatever colour lay hidden there.
// Each pass reaches one pixel further.
void BleedEdgeColours(engine::Texture& t, int passes) {
  const int w = t.width, h = t.height;
  if (w <= 0 || h <= 0) return;
  std::vector<std::uint8_t> known(std::size_t(w) * h);
  for (std::size_t i = 0; i < known.size(); ++i) known[i] = t.rgba[i * 4 + 3] > 0;
  std::vector<std::pair<std::size_t, std::array<std::uint8_t, 3>>> fresh;
  for (int pass = 0; pass < passes; ++pass) {
    fresh.clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::size_t i = std::size_t(y) * w + x;
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[std::size_t(ny) * w + nx]) continue;
            const std::uint8_t* p = t.pixel(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++n;
          }
        if (n == 0) continue;
        fresh.push_back({i, {std::uint8_t(sum[0] / n), std::uint8_t(sum[1] / n), std::uint8_t(sum[2] / n)}});
      }
    if (fresh.empty()) break;
    // Written only after the whole scan, so a pass reads just the colours known before it and the
    // scan's direction leaves no trace.
    for (const auto& [i, rgb] : fresh) {
      std::copy(rgb.begin(), rgb.end(), &t.rgba[i * 4]);
      known[i] = 1;
    }
  }
}

// Brightens and darkens the colours in place and leaves alpha alone. `where`, if given, holds one
// byte per pixel of the whole picture, and zeros are passed over, as are fully transparent pixels.
void ApplyGrain(std::span<std::uint8_t> rgba, int width, int height, const GrainPass& g, const std::uint8_t* where) {
  const Rect& r = g.rect;
  int x0 = std::max(0, int(r.x)), y0 = std::max(0, int(r.y));
  int x1 = std::min(width, int(std::ceil(r.x + r.width))), y1 = std::min(height, int(std::ceil(r.y + r.height)));
  float inv = 1.0f / std::max(g.cellSize, 1e-3f);
  for (int y = y0; y < y1; ++y) {
    // ValueNoise(cx * inv, cy * inv) + Hash01(x, y) worked out along the row: the same sums in the
    // same order, each lattice cell's corners hashed once (the picture is grained as it loads).
    const float cy = float(y) + 0.5f, ny = cy * inv, fy = std::floor(ny);
    const int iy = int(fy);
    float ty = ny - fy;
    ty = ty * ty * (3 - 2 * ty);
    const std::uint32_t top = RowHash(iy, g.seed), bottom = RowHash(iy + 1, g.seed), row = RowHash(y, g.seed);
    int cell = 0;
    bool haveCell = false;
    float a = 0, b = 0, c = 0, d = 0;
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
      if (where && !where[i]) continue;
      std::uint8_t* p = &rgba[i * 4];
      if (p[3] == 0) continue;
      float cx = float(x) + 0.5f;
      float clip = ClipCoverage(g.clip, cx, cy);
      if (clip <= 0) continue;
      const float nx = cx * inv, fx = std::floor(nx);
      const int ix = int(fx);
      float tx = nx - fx;
      tx = tx * tx * (3 - 2 * tx);
      // The corners are hashed again only on entering another cell. The flag is needed because the
      // starting value 0 may be a real cell.
      if (!haveCell || ix != cell) {
        a = Hash01InRow(ix, top), b = Hash01InRow(ix + 1, top);
        c = Hash01InRow(ix, bottom), d = Hash01InRow(ix + 1, bottom);
        cell = ix, haveCell = true;
      }
      const float value = (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
      float n = value * 0.7f + Hash01InRow(x, row) * 0.3f;
      // Seven parts soft patches to three parts single-pixel specks, moved from 0..1 to -1..1: an
      // amount of 0.1 scales colours by 0.9 to 1.1, and less where the clip fades.
      float f = 1.0f + g.amount * clip * (n * 2.0f - 1.0f);
      for (int k = 0; k < 3; ++k) p[k] = ToByte(p[k] / 255.0f * f);
    }
  }
}

namespace {
// One per thread, so a deferral does not catch grain painted on another thread.
thread_local GrainDeferral* activeDeferral = nullptr;
}  // namespace

// Deferrals nest: each remembers the one it replaces and puts it back when destroyed. They must
// therefore end in reverse order, on the thread that made them; scoped locals do both.
GrainDeferral::GrainDeferral() : outer_(activeDeferral) { activeDeferral = this; }
GrainDeferral::~GrainDeferral() { activeDeferral = outer_; }
GrainDeferral* GrainDeferral::Active() { return activeDeferral; }

void Painter::Grain(Rect r, float cellSize, float amount, std::uint32_t seed) {
  // The painter's clip goes into the pass, as ApplyGrain knows nothing of the painter.
  const GrainPass grain{r, cellSize, amount, seed, clip_};
  if (GrainDeferral* deferral = GrainDeferral::Active()) {
    // The pixels stay ungrained here; the deferral gets the texture's id to tell which picture the
    // pass belongs to.
    deferral->Note(t_.id, grain);
    return;
  }
  ApplyGrain(t_.rgba, t_.width, t_.height, grain);
}

}  // namespace content
