/*
 * Turns a mesh into a vertex array ready for instanced drawing. Get finds the entry by mesh id,
 * stamps it with the current frame and uploads only when the entry is new or its version differs.
 * Upload fills the buffers and wires the per-instance attributes to the shared instance buffer, in
 * one of two layouts. EndFrame, run after a frame's draws, uses those stamps to drop entries, so a
 * reference from Get must not be kept past it.
 */
#include "device/WorldMeshCache.h"

#include <cstddef>

#include "device/WorldGather.h"

namespace device {

namespace {

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GpuMesh& WorldMeshCache::Get(const engine::Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.id];
  g.lastFrame = frame_;
  if (!g.vao || g.version != mesh.version) {
    Upload(g, mesh.Geometry());
    // A mesh its own code can make again is kept here only, and here as long as it lives.
    mesh.ReleaseGeometry();
    g.onlyCopy = mesh.geometryGivenBack();
    g.source = mesh.source;
  }
  return g;
}

void WorldMeshCache::Upload(GpuMesh& g, const engine::Mesh& mesh) {
  if (!g.vao) {
    g.vao = MakeVertexArray();
    g.vbo = MakeBuffer();
    g.ebo = MakeBuffer();
  }
  // Get compares this with the version of the mesh it was given, so what Geometry() returns must
  // carry that same version, or each Get would upload again.
  g.version = mesh.version;
  g.indexCount = GLsizei(mesh.indices.size());
  // Bound first, because the vertex array records the attribute pointers and the index buffer set
  // below.
  glBindVertexArray(g.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(engine::MeshVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(engine::MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(engine::MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(engine::MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(engine::MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(engine::MeshVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  if (!mesh.vertexParts.empty()) {
    // Each vertex's part, and per instance its colour and where its part matrices start.
    if (!g.partsVbo) g.partsVbo = MakeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, g.partsVbo.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertexParts.size()), mesh.vertexParts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(12);
    // One unnormalised byte per vertex: part 7 reaches the shader as 7.0, and 255 is the highest
    // part number.
    glVertexAttribPointer(12, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei pstride = kPartsInstanceFloats * sizeof(float);
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, pstride, nullptr);
    glVertexAttribDivisor(11, 1);
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 1, GL_FLOAT, GL_FALSE, pstride, Offset(4 * sizeof(float)));
    glVertexAttribDivisor(13, 1);
    glBindVertexArray(0);
    return;
  }
  // Model matrix (4 columns) and colour, one set per instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei istride = kInstanceFloats * sizeof(float);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    // Column i starts 16 * i bytes into the record: column 2 is attribute 6, at byte 32 of 80.
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, istride, Offset(i * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, istride, Offset(16 * sizeof(float)));
  glVertexAttribDivisor(11, 1);
  glBindVertexArray(0);
}

void WorldMeshCache::EndFrame(std::uint64_t keepFrames) {
  std::erase_if(meshes_, [&](const auto& entry) {
    const GpuMesh& g = entry.second;
    // With 600, a mesh last drawn in frame 10 survives the end of frame 610 and goes at the end of
    // 611.
    return g.onlyCopy ? g.source.expired() : frame_ - g.lastFrame > keepFrames;
  });
  ++frame_;
}

}  // namespace device
