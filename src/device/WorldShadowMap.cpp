#include "device/WorldShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <glm/gtc/type_ptr.hpp>

#include "device/ShaderProgram.h"
#include "device/WorldGather.h"
#include "device/WorldCulling.h"
#include "device/WorldRenderer.h"
#include "device/WorldShaders.h"
#include "platform/core/Log.h"

namespace device {

namespace {

glm::vec3 AsGlm(engine::Vector3 v) { return {v.x, v.y, v.z}; }

// Depth alone: the surface shader's vertices, nothing written but depth.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Ground, see-through surfaces and the fading ground cover throw no shade into the map: the
// land's own hills would cost a second ground pass, glass and water let the light through, and
// tufts a hand high cast nothing seen from a stand.
bool Casts(const BatchKey& key, const DrawBatch& batch) {
  return !batch.ground && !key.transparent && key.fadeEnd <= 0 && key.shader != engine::ShaderKind::Water &&
         key.shader != engine::ShaderKind::Unlit;
}

// FNV-1a over the bits of what the still map was drawn from.
class CasterHash {
 public:
  void Add(std::span<const float> floats) {
    for (float f : floats) Add(std::bit_cast<std::uint32_t>(f));
  }
  void Add(const glm::mat4& m) { Add(std::span<const float>(glm::value_ptr(m), 16)); }
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8) value_ = (value_ ^ (v & 0xff)) * 0x100000001b3ull;
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

glm::mat4 SunShadowClip(const engine::SunShadowBox& box) {
  // Rows: across the light (right, up) over the box's half size, then depth over its range.
  const float depthScale = 2.0f / (box.farDepth - box.nearDepth);
  glm::mat4 m(0.0f);
  const glm::vec3 r = AsGlm(box.right) / box.halfSize, u = AsGlm(box.up) / box.halfSize, f = AsGlm(box.forward) * depthScale;
  for (int c = 0; c < 3; ++c) {
    m[c][0] = r[c];
    m[c][1] = u[c];
    m[c][2] = f[c];
  }
  m[3][0] = -box.x / box.halfSize;
  m[3][1] = -box.y / box.halfSize;
  m[3][2] = -box.nearDepth * depthScale - 1.0f;
  m[3][3] = 1.0f;
  return m;
}

WorldShadowMap::~WorldShadowMap() {
  Release(target_);
}

void WorldShadowMap::Release(Target& target) {
  if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
  if (target.depth) glDeleteTextures(1, &target.depth);
  target = {};
}

bool WorldShadowMap::Build() {
  static constexpr std::pair<unsigned, const char*> kParts[] = {{1u, "PARTS"}};
  for (unsigned parts : {0u, 1u}) {
    DepthProgram& depth = parts ? depthParts_ : depthOnly_;
    depth.program = LinkProgram("sun shadow depth", WithDefines(shaders::kSurfaceVertex, parts, kParts), kDepthFragment);
    if (!depth.program) return false;
    depth.viewProj = glGetUniformLocation(depth.program.get(), "uViewProj");
    glUseProgram(depth.program.get());
    glUniform1i(glGetUniformLocation(depth.program.get(), "uParts"), kPartsUnit);
  }
  glUseProgram(0);
  return true;
}

void WorldShadowMap::Use(const DepthProgram& depth, const glm::mat4& clip) {
  glUseProgram(depth.program.get());
  glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, glm::value_ptr(clip));
}

bool WorldShadowMap::MakeTarget(Target& target, int size) {
  if (!target.fbo) glGenFramebuffers(1, &target.fbo);
  if (!target.depth) glGenTextures(1, &target.depth);
  glBindTexture(GL_TEXTURE_2D, target.depth);
  // 16 bits of depth: half the memory a software rasterizer writes and filters, and steps of
  // a few millimetres over the box's depth, far finer than its texels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Compared in the sampler, filtered over four texels for a soft edge; beyond the map: lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

bool WorldShadowMap::Resize(int size) {
  if (size == size_ && target_.fbo) return true;
  stillValid_ = false;
  if (!MakeTarget(target_, size)) {
    LOG_ERROR("RENDER: the sun's shadow map ({}x{}) cannot be drawn on this driver; no sun shadows", size, size);
    Release(target_);
    size_ = 0;
    return false;
  }
  size_ = size;
  return true;
}

void WorldShadowMap::DrawRuns(const std::vector<Run>& runs, const std::vector<float>& records, WorldMeshCache& meshes,
                              GLuint instanceBuffer, const glm::mat4& clip, WorldStats& stats) {
  const DepthProgram* current = nullptr;
  for (const Run& run : runs) {
    const DepthProgram& wanted = run.parts ? depthParts_ : depthOnly_;
    if (current != &wanted) Use(*(current = &wanted), clip);
    // A closed surface's back faces lie behind its front faces seen from the sun: not drawn.
    // Open ones (leaves, thin boards) cast from both faces.
    if (run.mesh->closed) {
      glEnable(GL_CULL_FACE);
      glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    GpuMesh& g = meshes.Get(*run.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(run.count * sizeof(float)), records.data() + run.first, GL_STREAM_DRAW);
    glBindVertexArray(g.vao.get());
    const GLsizei instances = GLsizei(run.count / std::size_t(run.parts ? kPartsInstanceFloats : kInstanceFloats));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
    ++stats.drawCalls;
    stats.triangles += long(instances) * long(g.indexCount / 3);
    stats.shadowTriangles += long(instances) * long(g.indexCount / 3);
  }
}

bool WorldShadowMap::Draw(const engine::SunShadowBox& box, const Frustum& shaded, std::map<BatchKey, DrawBatch>& batches,
                          std::uint32_t layers, WorldMeshCache& meshes, GLuint instanceBuffer, WorldStats& stats) {
  if (!depthOnly_.program || !Resize(box.resolution)) return false;
  const glm::mat4 clip = SunShadowClip(box);
  // Clip space to texture space: x, y and depth from -1..1 to 0..1.
  glm::mat4 toUnit(0.5f);
  toUnit[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  worldToMap_ = toUnit * clip;
  const Frustum inBox = Frustum::FromViewProjection(clip);

  // The casters by mesh: parts of animated models (and models of parts) move every frame; the rest stand still, and
  // what they look like is hashed with the box so a map of them alone, unchanged, is not drawn
  // again.
  stillRecords_.clear(), movingRecords_.clear();
  stillRuns_.clear(), movingRuns_.clear();
  CasterHash key;
  key.Add(clip);
  const glm::vec3 sun = AsGlm(box.forward);
  for (auto& [batchKey, batch] : batches) {
    if (!Casts(batchKey, batch)) continue;
    // A map texel is a hand across, so every caster throws the shade of its coarsest stand-in.
    const engine::Mesh* mesh = batch.mesh;
    while (mesh->lowDetail) mesh = mesh->lowDetail.get();
    const std::size_t stillFrom = stillRecords_.size(), movingFrom = movingRecords_.size();
    for (const DrawInstance& in : batch.instances) {
      if ((layers & (1u << unsigned(in.layer))) == 0 || !inBox.Intersects(in.box)) continue;
      // Parts a few centimetres across (eyes, tines, knobs) throw no shade worth a draw.
      const float size = std::max({in.box.extents.x, in.box.extents.y, in.box.extents.z});
      if (size < 0.04f) continue;
      // The shade runs along the light no deeper than the deepest point of the view it falls in.
      const float reach = box.farDepth - glm::dot(in.box.center, sun) + glm::length(in.box.extents);
      if (!shaded.IntersectsSwept(in.box, sun, std::max(reach, 0.0f))) continue;
      std::vector<float>& into = in.model >= 0 || batch.parts ? movingRecords_ : stillRecords_;
      const std::span<const float> records = in.floats();
      into.insert(into.end(), records.begin(), records.end());
    }
    if (movingRecords_.size() > movingFrom)
      movingRuns_.push_back({mesh, movingFrom, movingRecords_.size() - movingFrom, batch.parts, batchKey.mirrored});
    if (stillRecords_.size() > stillFrom) {
      stillRuns_.push_back({mesh, stillFrom, stillRecords_.size() - stillFrom, false, batchKey.mirrored});
      key.Add(mesh->id), key.Add(mesh->version), key.Add(stillRecords_.size() - stillFrom);
    }
  }
  key.Add(std::span<const float>(stillRecords_));
  for (const std::vector<Run>* runs : {&stillRuns_, &movingRuns_})
    for (const Run& run : *runs) stats.shadowCasters += int(run.count / std::size_t(run.parts ? kPartsInstanceFloats : kInstanceFloats));

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  // A slope-scaled offset keeps lit faces from shading themselves.
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glViewport(0, 0, size_, size_);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  if (movingRuns_.empty() && stillValid_ && key.value() == stillKey_) {
    stats.shadowKept += int(stillRecords_.size() / kInstanceFloats);
  } else {
    // Copying a kept map costs a software rasterizer as much as drawing the still casters again,
    // so with animals in the box the whole map is drawn.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawRuns(stillRuns_, stillRecords_, meshes, instanceBuffer, clip, stats);
    DrawRuns(movingRuns_, movingRecords_, meshes, instanceBuffer, clip, stats);
    stillKey_ = key.value();
    stillValid_ = movingRuns_.empty();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace device
