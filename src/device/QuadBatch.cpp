/*
 * Turns rectangles, free quads and gradients into four vertices per quad and extends the last run
 * or opens a new one. Runs are never reordered or merged across another texture, since blending
 * depends on the drawing order. Vertices and runs must stay in step, so both are cleared together.
 */
#include "device/QuadBatch.h"

#include <cmath>

namespace device {

void PremultipliedBytes(const engine::Color& c, std::uint8_t out[4]) {
  auto byte = [](float f) { return std::uint8_t(std::lround(engine::Mathf::Clamp01(f) * 255.0f)); };
  // Alpha is clamped before it multiplies the colour: (1, 0.5, 0) at alpha 0.5 gives 128, 64, 0,
  // 128.
  float a = engine::Mathf::Clamp01(c.a);
  out[0] = byte(c.r * a);
  out[1] = byte(c.g * a);
  out[2] = byte(c.b * a);
  out[3] = byte(a);
}

void QuadBatch::Extend(unsigned texture) {
  // quadCount() is the new quad's index only while its vertices are not yet added, so Extend comes
  // first. Textures 5, 5, 7, 5 make three runs, starting at quads 0, 2 and 3.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, quadCount(), 0});
  ++runs_.back().quadCount;
}

void QuadBatch::Add(unsigned texture, const engine::Rect& rect, const UvRect& uv, const engine::Color& tint) {
  const engine::Vector2 corners[4] = {{rect.x, rect.y},
                                      {rect.x + rect.width, rect.y},
                                      {rect.x + rect.width, rect.y + rect.height},
                                      {rect.x, rect.y + rect.height}};
  AddCorners(texture, corners, uv, tint);
}

void QuadBatch::AddCorners(unsigned texture, const engine::Vector2 (&corners)[4], const UvRect& uv,
                           const engine::Color& tint) {
  std::uint8_t c[4];
  PremultipliedBytes(tint, c);
  // Tests the rounded byte, so an alpha under about 0.002 is dropped too, before a run is opened
  // for it.
  if (c[3] == 0) return;  // fully transparent: nothing to blend
  Extend(texture);
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].x, corners[i].y, us[i], vs[i], c[0], c[1], c[2], c[3]});
}

void QuadBatch::AddGradient(unsigned texture, const engine::Rect& rect, const engine::Color& top,
                            const engine::Color& bottom) {
  std::uint8_t t[4], b[4];
  PremultipliedBytes(top, t);
  PremultipliedBytes(bottom, b);
  Extend(texture);
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  // Each corner carries its own colour and the GPU blends between them; the coordinates span the
  // whole texture.
  vertices_.push_back({x0, y0, 0, 0, t[0], t[1], t[2], t[3]});
  vertices_.push_back({x1, y0, 1, 0, t[0], t[1], t[2], t[3]});
  vertices_.push_back({x1, y1, 1, 1, b[0], b[1], b[2], b[3]});
  vertices_.push_back({x0, y1, 0, 1, b[0], b[1], b[2], b[3]});
}

void QuadBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

}  // namespace device
