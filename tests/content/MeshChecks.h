// Checks of generated meshes: closed surfaces, winding that agrees with the normals, outward
// facing (positive enclosed volume), finite unit normals.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "platform/render/Mesh.h"

namespace contenttest {

// Volume enclosed by a closed mesh; positive when its faces look outwards (clockwise seen from
// outside, left-handed).
inline double SignedVolume(const engine::Mesh& m) {
  double v = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]].position;
    const auto& b = m.vertices[m.indices[i + 1]].position;
    const auto& c = m.vertices[m.indices[i + 2]].position;
    v += engine::Vector3::Dot(a, engine::Vector3::Cross(b - a, c - a)) / 6.0;
  }
  return v;
}

// Triangles whose winding disagrees with their vertex normals.
inline int WindingAgainstNormals(const engine::Mesh& m) {
  int bad = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    engine::Vector3 face = engine::Vector3::Cross(b.position - a.position, c.position - a.position);
    if (engine::Vector3::Dot(face, a.normal + b.normal + c.normal) <= 0) ++bad;
  }
  return bad;
}

inline bool UnitNormals(const engine::Mesh& m) {
  for (const auto& v : m.vertices)
    if (!std::isfinite(v.normal.x + v.normal.y + v.normal.z) || std::fabs(v.normal.magnitude() - 1) > 1e-3f) return false;
  return true;
}

// Edges (between welded positions) not matched by one edge running the other way: 0 for a closed,
// consistently wound surface.
inline int OpenEdges(const engine::Mesh& m) {
  using Key = std::tuple<long, long, long>;
  auto key = [](engine::Vector3 p) {
    return Key{std::lround(p.x * 2e4), std::lround(p.y * 2e4), std::lround(p.z * 2e4)};
  };
  std::map<Key, int> ids;
  auto id = [&](engine::Vector3 p) { return ids.emplace(key(p), int(ids.size())).first->second; };
  std::map<std::pair<int, int>, int> directed;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    int t[3] = {id(m.vertices[m.indices[i]].position), id(m.vertices[m.indices[i + 1]].position),
                id(m.vertices[m.indices[i + 2]].position)};
    for (int k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
  }
  int open = 0;
  for (const auto& [edge, count] : directed) {
    auto it = directed.find({edge.second, edge.first});
    int back = it == directed.end() ? 0 : it->second;
    if (back != count) ++open;
  }
  return open;
}

}  // namespace contenttest
