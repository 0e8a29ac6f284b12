// Triangle meshes made by the content folder; the device uploads each once (by id and version).
// A mesh with a `source` gives its triangles back once the device holds them, and is made again
// from its source when they are needed (a GL context made anew).
#pragma once

#include <atomic>
#include <cstddef>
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

struct Mesh;

// The code that made a mesh, to make its triangles again. Main thread only.
class MeshSource {
 public:
  virtual ~MeshSource() = default;
  virtual Mesh Make() const = 0;
};

struct Mesh {
  std::string name;
  // With a `source` these (and vertexParts) may be empty once the device holds its own copy:
  // read them through Geometry(), and count triangles with indexCount().
  mutable std::vector<MeshVertex> vertices;
  mutable std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)
  std::shared_ptr<const MeshSource> source;
  // How many indices the mesh has while they are given back.
  mutable std::size_t givenBackIndices = 0;
  std::uint64_t id = NextId();
  std::uint32_t version = 0;
  Vector3 boundsMin, boundsMax;
  // A coarser stand-in drawn instead once the mesh is farther than `lowDetailDistance` metres (as
  // seen through a 60 degree view; a zoomed view looks farther before it switches).
  std::shared_ptr<const Mesh> lowDetail;
  float lowDetailDistance = 0;
  // A model of rigid parts in one mesh (a PartsRenderer draws it): the part that carries each
  // vertex, and each part's bounds in its own space. Empty for a mesh in one piece.
  mutable std::vector<std::uint8_t> vertexParts;
  std::vector<PartBounds> partBounds;
  // Closed surfaces facing out (each edge met by one running the other way): from any side the
  // nearest face is a front face, so back faces may be left out without letting light through.
  bool closed = false;

  void RecalculateBounds();
  std::size_t indexCount() const { return indices.empty() ? givenBackIndices : indices.size(); }
  bool empty() const { return indexCount() == 0; }
  // The vertices and indices, made again from the source first when they were given back.
  const Mesh& Geometry() const;
  // Frees the vertices and indices when the source can make them again (the device keeps a copy).
  void ReleaseGeometry() const;
  bool geometryGivenBack() const { return givenBackIndices > 0 && indices.empty(); }
  // Sounds, pictures and meshes are made on worker threads too.
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next = 1;
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
