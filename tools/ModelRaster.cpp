/*
 * Draws an object's meshes into a square picture on the CPU and pastes such pictures into one
 * sheet. Render moves vertices to world space, projects them onto the camera's right and up axes
 * without perspective, and fills the front-facing triangles pixel by pixel. One depth buffer
 * serves all renderers of a call, so nearer surfaces win whatever the drawing order. Grid works
 * only on finished pictures and keeps nothing between calls.
 */
#include "ModelRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace preview {

using engine::Vector3;

Raster Render(engine::GameObject& root, const View& view) {
  Raster out;
  const int n = view.pixels;
  out.image = engine::Texture("raster", n, n);
  // Infinity also marks a pixel as not yet drawn, which the covered count below relies on.
  std::vector<float> depth(std::size_t(n) * n, std::numeric_limits<float>::infinity());
  for (int i = 0; i < n * n; ++i) {
    auto* p = &out.image.rgba[std::size_t(i) * 4];
    p[0] = 200, p[1] = 215, p[2] = 230, p[3] = 255;
  }
  const engine::Quaternion cam = engine::Quaternion::Euler(view.pitch, view.yaw, 0);
  const Vector3 right = cam * Vector3::right(), up = cam * Vector3::up(), fwd = cam * Vector3::forward();
  const Vector3 sun = Vector3{0.4f, 0.8f, -0.45f}.normalized();
  // Pixels per metre: 256 pixels over 2 m give 128.
  const float scale = float(n) / view.metresAcross;
  // Inside out until the first pixel is drawn; if covered stays 0, these bounds mean nothing.
  out.min = {1e9f, 1e9f};
  out.max = {-1e9f, -1e9f};
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->mesh) continue;
    const engine::Transform& t = r->transform();
    const auto& verts = r->mesh->vertices;
    std::vector<Vector3> world(verts.size()), normal(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
      world[i] = t.TransformPoint(verts[i].position);
      normal[i] = (t.rotation() * verts[i].normal).normalized();
    }
    const auto& idx = r->mesh->indices;
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
      const Vector3 a = world[idx[k]], b = world[idx[k + 1]], c = world[idx[k + 2]];
      // Clockwise from the front: the plain cross product faces the viewer.
      if (Vector3::Dot(Vector3::Cross(b - a, c - a), fwd) >= 0) continue;
      struct P {
        float x, y, z;
      } s[3];
      const Vector3 pts[3] = {a, b, c};
      for (int v = 0; v < 3; ++v) {
        Vector3 d = pts[v] - view.centre;
        // Picture rows run downwards, hence the minus: at 128 pixels per metre, a point 0.5 m
        // above the centre of a 256 picture lands at y 64. The z is depth relative to the view
        // centre and may be negative, as there is no near plane.
        s[v] = {float(n) * 0.5f + Vector3::Dot(d, right) * scale, float(n) * 0.5f - Vector3::Dot(d, up) * scale,
                Vector3::Dot(d, fwd)};
      }
      // Clamped to the picture; a triangle wholly outside leaves an empty range, so nothing is
      // written out of bounds.
      int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
      int x1 = std::min(n - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
      int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
      int y1 = std::min(n - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
      float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
      if (std::fabs(area) < 1e-9f) continue;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          float px = float(x) + 0.5f, py = float(y) + 0.5f;
          // Dividing by the signed area makes the weights positive inside the triangle whichever
          // way it winds on screen.
          float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
          float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
          float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
          float& dz = depth[std::size_t(y) * n + x];
          if (z >= dz) continue;
          // Counted on the first hit only; a nearer surface drawn later replaces the colour
          // without counting the pixel twice.
          if (dz == std::numeric_limits<float>::infinity()) {
            ++out.covered;
            float mx = (px - float(n) * 0.5f) / scale, my = (float(n) * 0.5f - py) / scale;
            out.min = {std::min(out.min.x, mx), std::min(out.min.y, my)};
            out.max = {std::max(out.max.x, mx), std::max(out.max.y, my)};
          }
          dz = z;
          const auto& va = verts[idx[k]];
          const auto& vb = verts[idx[k + 1]];
          const auto& vc = verts[idx[k + 2]];
          Vector3 nn = (normal[idx[k]] * w0 + normal[idx[k + 1]] * w1 + normal[idx[k + 2]] * w2).normalized();
          // Runs from 0.45 facing away from the sun to 1.1 facing it, so bright colours can pass 1
          // and are clamped below.
          float light = 0.45f + 0.65f * std::max(0.0f, Vector3::Dot(nn, sun));
          engine::Color col = va.color * w0 + vb.color * w1 + vc.color * w2;
          col = col * r->material->color;
          auto* p = out.image.pixel(x, y);
          p[0] = std::uint8_t(std::clamp(col.r * light, 0.0f, 1.0f) * 255);
          p[1] = std::uint8_t(std::clamp(col.g * light, 0.0f, 1.0f) * 255);
          p[2] = std::uint8_t(std::clamp(col.b * light, 0.0f, 1.0f) * 255);
        }
    }
  }
  return out;
}

engine::Texture Grid(const std::vector<engine::Texture>& images, int columns) {
  int cw = 0, ch = 0;
  for (const auto& i : images) {
    cw = std::max(cw, i.width);
    ch = std::max(ch, i.height);
  }
  // Never more columns than pictures, and at least one, so an empty list doesn't divide by zero.
  columns = std::max(1, std::min(columns, int(images.size())));
  // Rounds up: 7 pictures in 3 columns take 3 rows.
  int rows = (int(images.size()) + columns - 1) / columns;
  engine::Texture out("grid", std::max(cw * columns, 1), std::max(ch * rows, 1));
  for (std::size_t k = 0; k < images.size(); ++k) {
    const auto& i = images[k];
    // Cells are as large as the largest picture, and smaller ones sit at the top left. With 3
    // columns, picture 5 goes to column 2, row 1, counting from 0.
    int x0 = int(k) % columns * cw, y0 = int(k) / columns * ch;
    for (int y = 0; y < i.height; ++y)
      for (int x = 0; x < i.width; ++x) std::copy_n(i.pixel(x, y), 4, out.pixel(x0 + x, y0 + y));
  }
  return out;
}

}  // namespace preview
