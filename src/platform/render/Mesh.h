// Triangle meshes made by the content folder; the device uploads each once (by id and version).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal{0, 1, 0};
  Vector2 uv;
  Color color = Color::white();  // per-vertex colour, multiplied with the material colour
};

struct PartBounds {
  Vector3 min, max;
};

struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)
  std::uint64_t id = NextId();
  std::uint32_t version = 0;
  Vector3 boundsMin, boundsMax;
  // A coarser stand-in drawn instead once the mesh is farther than `lowDetailDistance` metres (as
  // seen through a 60 degree view; a zoomed view looks farther before it switches).
  std::shared_ptr<const Mesh> lowDetail;
  float lowDetailDistance = 0;
  // A model of rigid parts in one mesh (a PartsRenderer draws it): the part that carries each
  // vertex, and each part's bounds in its own space. Empty for a mesh in one piece.
  std::vector<std::uint8_t> vertexParts;
  std::vector<PartBounds> partBounds;

  void RecalculateBounds();
  // Sounds, pictures and meshes are made on worker threads too.
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next = 1;
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
