// Anti-aliased 2D drawing onto a texture: the brush for every procedural GUI picture.
// Coordinates are pixels, origin top-left, y down; every shape is alpha-blended over what is there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content {

using engine::Color;
using engine::Rect;
using engine::Vector2;

struct ColorStop {
  float at = 0;  // 0..1 along the gradient
  Color color;
};

// The colour a shape is filled with, as a function of the pixel position.
class Brush {
 public:
  // A plain colour is a brush: implicit on purpose.
  Brush(Color c) : stops_{{0, c}} {}
  // Linear gradient from p0 (first stop) to p1 (last stop).
  static Brush Linear(Vector2 p0, Vector2 p1, std::vector<ColorStop> stops);
  static Brush Vertical(float y0, Color top, float y1, Color bottom);
  static Brush Vertical(float y0, float y1, std::vector<ColorStop> stops);
  // Radial gradient: first stop at the centre, last at `radius` (x), `radius * aspect` (y).
  static Brush Radial(Vector2 centre, float radius, std::vector<ColorStop> stops, float aspect = 1.0f);

  Color At(float x, float y) const;
  bool solid() const { return kind_ == Kind::Solid; }

 private:
  enum class Kind { Solid, Linear, Radial };
  Brush() = default;
  Color Sample(float t) const;

  Kind kind_ = Kind::Solid;
  Vector2 p0_, dir_;  // linear: origin and direction / length^2; radial: centre and 1/radii
  std::vector<ColorStop> stops_;
};

// A coverage mask (0..1 per pixel), e.g. rasterised text, to be painted with a brush.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> value;

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), value(std::size_t(std::max(w, 0)) * std::max(h, 0), 0.0f) {}
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : value[std::size_t(y) * width + x];
  }
  float& operator()(int x, int y) { return value[std::size_t(y) * width + x]; }
  // Grows the mask by `radius` pixels (anti-aliased disc dilation), for outlines.
  Mask Dilated(float radius) const;
  // Box blur run three times: close to a Gaussian of the given radius.
  Mask Blurred(int radius) const;
};

// Where shapes may paint: everything, or the inside of a rounded rectangle / ellipse.
struct Clip {
  enum class Kind { None, RoundedRect, Ellipse } kind = Kind::None;
  Rect rect;
  float radius = 0;
  static Clip RoundedRect(Rect r, float radius) { return {Kind::RoundedRect, r, radius}; }
  static Clip Ellipse(Rect bounds) { return {Kind::Ellipse, bounds, 0}; }
};

// How much of a pixel centred at (px, py) lies inside the clip: 1 inside, 0 outside, soft at the rim.
float ClipCoverage(const Clip& clip, float px, float py);

// One film grain over a rectangle: colours of opaque pixels scaled by 1 ± amount with value noise.
struct GrainPass {
  Rect rect;
  float cellSize = 1;
  float amount = 0;
  std::uint32_t seed = 0;
  Clip clip;
};
// Puts the grain on the RGBA pixels of a width x height picture; with `where` (one byte a pixel),
// only on the pixels marked non-zero. Each pixel's grain depends on that pixel alone.
void ApplyGrain(std::span<std::uint8_t> rgba, int width, int height, const GrainPass& grain,
                const std::uint8_t* where = nullptr);

// While one lives, painters on this thread note their grain here instead of putting it on (the
// bake keeps a picture as it was before its grain, which packs far tighter, and grains it on load).
class GrainDeferral {
 public:
  GrainDeferral();
  ~GrainDeferral();
  GrainDeferral(const GrainDeferral&) = delete;
  GrainDeferral& operator=(const GrainDeferral&) = delete;
  static GrainDeferral* Active();

  struct Noted {
    std::uint64_t texture;  // engine::Texture::id of the picture painted on
    GrainPass grain;
  };
  const std::vector<Noted>& noted() const { return noted_; }
  void Note(std::uint64_t texture, const GrainPass& grain) { noted_.push_back({texture, grain}); }

 private:
  GrainDeferral* outer_;
  std::vector<Noted> noted_;
};

// How a mask is stamped: fill, outline around it and a soft drop shadow under both.
struct StampLook {
  Brush fill = Color::white();
  float outline = 0;  // pixels
  Color outlineColor = Color::black();
  Vector2 shadowOffset{0, 0};
  float shadowBlur = 0;  // pixels
  Color shadowColor{0, 0, 0, 0.6f};
  // Pixels the mask needs around its content for outline and shadow.
  int Padding() const;
};

// The alpha channel of a texture as a mask (shapes painted on a scratch texture become stamps).
Mask AlphaMask(const engine::Texture& t);

class Painter {
 public:
  explicit Painter(engine::Texture& target) : t_(target) {}

  // Sets every pixel (no blending).
  void Clear(Color c);
  void SetClip(const Clip& clip) { clip_ = clip; }
  void ResetClip() { clip_ = {}; }

  void FillRect(Rect r, const Brush& b);
  void FillRoundedRect(Rect r, float radius, const Brush& b);
  // Border of `width` pixels lying inside the rectangle's edge.
  void StrokeRoundedRect(Rect r, float radius, float width, const Brush& b);
  void FillEllipse(Vector2 centre, float rx, float ry, const Brush& b);
  void FillCircle(Vector2 centre, float r, const Brush& b) { FillEllipse(centre, r, r, b); }
  // Ring centred on the circle of radius r.
  void StrokeCircle(Vector2 centre, float r, float width, const Brush& b);
  // Round-capped line.
  void Line(Vector2 a, Vector2 b, float width, const Brush& brush);
  // Filled polygon (non-zero winding), any number of vertices, anti-aliased edges.
  void FillPolygon(std::span<const Vector2> points, const Brush& b);
  // Several closed contours filled together (non-zero winding): reverse a contour to cut a hole.
  void FillContours(std::span<const std::vector<Vector2>> contours, const Brush& b);
  // Soft drop shadow of a rounded rectangle: opaque inside, fading over `blur` pixels outside.
  void SoftShadow(Rect r, float radius, float blur, Color c);
  // Paints `brush` through a coverage mask whose top-left lands at (x, y).
  void PaintMask(const Mask& m, int x, int y, const Brush& brush);
  // Shadow, outline and fill of a mask, in that order.
  void Stamp(const Mask& m, int x, int y, const StampLook& look);
  // Film grain / texture: scales the colour of opaque pixels by 1 ± amount with value noise.
  void Grain(Rect r, float cellSize, float amount, std::uint32_t seed);

  engine::Texture& target() { return t_; }

 private:
  template <class Coverage>
  void Shade(float x0, float y0, float x1, float y1, const Brush& b, Coverage&& coverage);
  void Blend(int x, int y, Color c, float coverage);
  float ClipCoverage(float px, float py) const { return content::ClipCoverage(clip_, px, py); }

  engine::Texture& t_;
  Clip clip_;
};

// Gives fully transparent pixels next to painted ones the colour of their neighbours (alpha stays 0),
// `passes` pixels deep, so filtered and mipmapped drawing shows no dark fringes at the edges.
void BleedEdgeColours(engine::Texture& t, int passes = 4);

// Signed distance from p to a rounded rectangle (negative inside).
float RoundedRectDistance(Vector2 p, Rect r, float radius);

}  // namespace content
