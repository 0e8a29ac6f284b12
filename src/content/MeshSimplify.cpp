#include "content/MeshSimplify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>
#include <unordered_map>

namespace content {

namespace {

struct Cluster {
  engine::Vector3 position, normal;
  engine::Color colour{0, 0, 0, 0};
  int count = 0;
};

std::uint64_t CellKey(engine::Vector3 p, float cell) {
  auto q = [cell](float v) { return std::uint64_t(std::int64_t(std::floor(v / cell)) & 0x1fffff); };
  return q(p.x) | q(p.y) << 21 | q(p.z) << 42;
}

}  // namespace

engine::Mesh Simplified(const engine::Mesh& mesh, float cell) {
  engine::Mesh out;
  out.name = mesh.name + "/low";
  if (cell <= 0) cell = 1e-3f;
  std::unordered_map<std::uint64_t, std::uint32_t> clusterOf;
  std::vector<Cluster> clusters;
  std::vector<std::uint32_t> remap(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::MeshVertex& v = mesh.vertices[i];
    auto [it, added] = clusterOf.emplace(CellKey(v.position, cell), std::uint32_t(clusters.size()));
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
  std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> seen;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    if (a == b || b == c || a == c) continue;
    // The same triangle twice (from merged neighbours) is drawn once; turning keeps its winding.
    const std::uint32_t lo = std::min({a, b, c});
    const auto key = lo == a ? std::tuple{a, b, c} : lo == b ? std::tuple{b, c, a} : std::tuple{c, a, b};
    if (!seen.insert(key).second) continue;
    out.indices.insert(out.indices.end(), {a, b, c});
  }
  out.RecalculateBounds();
  return out;
}

float SimplifyCellFor(const engine::Mesh& mesh, float floor) {
  const engine::Vector3 size = mesh.boundsMax - mesh.boundsMin;
  return std::max(std::min({size.x, size.y, size.z}) * 0.5f, floor);
}

}  // namespace content
