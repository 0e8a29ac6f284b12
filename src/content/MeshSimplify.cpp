#include "content/MeshSimplify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace content {

namespace {

struct Cluster {
  engine::Vector3 position, normal;
  engine::Color colour{0, 0, 0, 0};
  int count = 0;
};

// The cell of a grid `cell` across that holds `p`, moved `dx`, `dy`, `dz` cells along.
std::uint64_t CellKey(engine::Vector3 p, float cell, int dx = 0, int dy = 0, int dz = 0) {
  auto q = [cell](float v, int d) { return std::uint64_t((std::int64_t(std::floor(v / cell)) + d) & 0x1fffff); };
  return q(p.x, dx) | q(p.y, dy) << 21 | q(p.z, dz) << 42;
}

// Each vertex's position, with points closer than `tolerance` made one: the two ends of a round
// shape's seam differ in their last bits and may fall either side of a cell's edge.
std::vector<engine::Vector3> Welded(const engine::Mesh& mesh, float tolerance) {
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> near;
  std::vector<engine::Vector3> out;
  out.reserve(mesh.vertices.size());
  for (const engine::MeshVertex& v : mesh.vertices) {
    const engine::Vector3 p = v.position;
    engine::Vector3 at = p;
    bool found = false;
    for (int dx = -1; dx <= 1 && !found; ++dx)
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dz = -1; dz <= 1 && !found; ++dz) {
          const auto it = near.find(CellKey(p, tolerance, dx, dy, dz));
          if (it == near.end()) continue;
          for (std::uint32_t k : it->second)
            if ((out[k] - p).sqrMagnitude() <= tolerance * tolerance) {
              at = out[k], found = true;
              break;
            }
        }
    if (!found) near[CellKey(p, tolerance)].push_back(std::uint32_t(out.size()));
    out.push_back(at);
  }
  return out;
}

}  // namespace

bool InsideOutAnywhere(const engine::Mesh& mesh) {
  const auto& v = mesh.vertices;
  const auto& ix = mesh.indices;
  const engine::Vector3 size = mesh.boundsMax - mesh.boundsMin;
  const float step = std::max({size.x, size.y, size.z, 1e-3f}) * 1e-4f;
  // An odd way out, so rays do not run along the grid of a shape's edges.
  const engine::Vector3 way = engine::Vector3{0.5731f, 0.7027f, 0.4215f}.normalized();
  for (std::size_t t = 0; t + 2 < ix.size(); t += 3) {
    const engine::Vector3 &a = v[ix[t]].position, &b = v[ix[t + 1]].position, &c = v[ix[t + 2]].position;
    const engine::Vector3 face = engine::Vector3::Cross(b - a, c - a);
    // Slivers (a pole's, a seam's) bound no place of their own and face no way in particular.
    if (face.magnitude() < step * step * 1e2f) continue;
    // The winding number just outside this face: the ray out from there crosses the surface
    // leaving it (+1) or entering it (-1), and counts 0 far away.
    const engine::Vector3 from = (a + b + c) * (1.0f / 3.0f) + face.normalized() * step;
    int winding = 0;
    for (std::size_t u = 0; u + 2 < ix.size(); u += 3) {
      const engine::Vector3 &p = v[ix[u]].position, &q = v[ix[u + 1]].position, &r = v[ix[u + 2]].position;
      // Moller and Trumbore's ray and triangle test.
      const engine::Vector3 e1 = q - p, e2 = r - p, h = engine::Vector3::Cross(way, e2);
      const float det = engine::Vector3::Dot(e1, h);
      if (std::fabs(det) < 1e-20f) continue;
      const engine::Vector3 s0 = from - p;
      const float f = 1.0f / det, bu = f * engine::Vector3::Dot(s0, h);
      if (bu < 0 || bu > 1) continue;
      const engine::Vector3 k = engine::Vector3::Cross(s0, e1);
      const float bv = f * engine::Vector3::Dot(way, k);
      if (bv < 0 || bu + bv > 1 || f * engine::Vector3::Dot(e2, k) <= 0) continue;
      // Faces are clockwise from the front: the plain cross product points out.
      winding += engine::Vector3::Dot(engine::Vector3::Cross(e1, e2), way) > 0 ? 1 : -1;
    }
    if (winding < 0) return true;
  }
  return false;
}

engine::Mesh Simplified(const engine::Mesh& mesh, float cell) {
  engine::Mesh out;
  out.name = mesh.name + "/low";
  if (cell <= 0) cell = 1e-3f;
  std::unordered_map<std::uint64_t, std::uint32_t> clusterOf;
  std::vector<Cluster> clusters;
  std::vector<std::uint32_t> remap(mesh.vertices.size());
  // Points a hundredth of a millimetre apart are one point: a seam's ends fall in one cell.
  const std::vector<engine::Vector3> welded = Welded(mesh, 1e-5f);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::MeshVertex& v = mesh.vertices[i];
    auto [it, added] = clusterOf.emplace(CellKey(welded[i], cell), std::uint32_t(clusters.size()));
    if (added) clusters.emplace_back();
    Cluster& c = clusters[it->second];
    c.position = c.position + v.position;
    c.normal = c.normal + v.normal;
    c.colour = {c.colour.r + v.color.r, c.colour.g + v.color.g, c.colour.b + v.color.b, c.colour.a + v.color.a};
    ++c.count;
    remap[i] = it->second;
  }
  out.vertices.reserve(clusters.size());
  for (const Cluster& c : clusters) {
    const float n = float(c.count);
    engine::MeshVertex v;
    v.position = c.position * (1.0f / n);
    v.normal = c.normal.magnitude() > 1e-6f ? c.normal.normalized() : engine::Vector3{0, 1, 0};
    v.color = {c.colour.r / n, c.colour.g / n, c.colour.b / n, c.colour.a / n};
    out.vertices.push_back(v);
  }
  // Every triangle left whole is kept, twins too: a closed surface then stays closed (a collapsed
  // triangle's edges cancel each other), where dropping a twin would open the edges it shares.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    if (a == b || b == c || a == c) continue;
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  out.RecalculateBounds();
  // Merging may push one side of a thin limb past the other, turning a piece of it inside out.
  out.closed = mesh.closed && !out.indices.empty() && !InsideOutAnywhere(out);
  return out;
}

float SimplifyCellFor(const engine::Mesh& mesh, float floor) {
  const engine::Vector3 size = mesh.boundsMax - mesh.boundsMin;
  return std::max(std::min({size.x, size.y, size.z}) * 0.5f, floor);
}

}  // namespace content
