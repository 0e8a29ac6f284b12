// GL copies of the meshes the world pass draws, uploaded once per mesh id and version, each with
// its per-instance attributes read from one shared instance buffer; dropped when unused a while,
// or, for a mesh whose only copy is here, when the mesh is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "device/GlObjects.h"
#include "platform/render/Mesh.h"

namespace device {

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ebo;
  GlBuffer partsVbo;  // a model of parts: each vertex's part
  std::uint32_t version = 0;
  GLsizei indexCount = 0;
  std::uint64_t lastFrame = 0;
  // The mesh gave its own copy back: this one goes when the mesh (its source) goes, not when unused.
  bool onlyCopy = false;
  std::weak_ptr<const engine::MeshSource> source;
};

class WorldMeshCache {
 public:
  // `instanceBuffer` holds kInstanceFloats floats per instance (see WorldGather.h), or for a mesh
  // of parts kPartsInstanceFloats.
  explicit WorldMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  GpuMesh& Get(const engine::Mesh& mesh);
  // Ends a frame: forgets meshes no frame has drawn for `keepFrames` frames, and those held here
  // only whose mesh is gone.
  void EndFrame(std::uint64_t keepFrames = 600);
  std::size_t size() const { return meshes_.size(); }

 private:
  void Upload(GpuMesh& g, const engine::Mesh& mesh);
  GLuint instanceBuffer_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::uint64_t frame_ = 1;
};

}  // namespace device
