// The vertices of one frame's 2D drawing, grouped into runs that share a texture so that the
// renderer issues one draw call per run, in the order the quads were added.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace device {

struct QuadVertex {
  float x, y;                // pixels, origin top-left
  float u, v;                // texture coordinates, v = 0 at the top row
  std::uint8_t r, g, b, a;   // premultiplied tint
};

struct QuadRun {
  unsigned texture = 0;  // GL texture name
  int firstQuad = 0;
  int quadCount = 0;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class QuadBatch {
 public:
  // A rectangle with a texture region and a straight-alpha tint.
  void Add(unsigned texture, const engine::Rect& rect, const UvRect& uv, const engine::Color& tint);
  // Four corners in order top-left, top-right, bottom-right, bottom-left (for rotated shapes).
  void AddCorners(unsigned texture, const engine::Vector2 (&corners)[4], const UvRect& uv, const engine::Color& tint);
  // An untextured-looking rectangle shading from `top` to `bottom`.
  void AddGradient(unsigned texture, const engine::Rect& rect, const engine::Color& top, const engine::Color& bottom);
  void Clear();

  const std::vector<QuadVertex>& vertices() const { return vertices_; }
  const std::vector<QuadRun>& runs() const { return runs_; }
  int quadCount() const { return int(vertices_.size() / 4); }

 private:
  void Extend(unsigned texture);
  std::vector<QuadVertex> vertices_;
  std::vector<QuadRun> runs_;
};

// Straight-alpha colour to the premultiplied bytes the blend state expects.
void PremultipliedBytes(const engine::Color& c, std::uint8_t out[4]);

}  // namespace device
