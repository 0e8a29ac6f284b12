#include "device/WorldShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "device/ShaderProgram.h"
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
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

bool WorldShadowMap::Build() {
  depthOnly_ = LinkProgram("sun shadow depth", shaders::kSurfaceVertex, kDepthFragment);
  if (!depthOnly_) return false;
  viewProj_ = glGetUniformLocation(depthOnly_.get(), "uViewProj");
  return true;
}

bool WorldShadowMap::Resize(int size) {
  if (size == size_ && fbo_) return true;
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  if (!depth_) glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler, filtered over four texels for a soft edge; beyond the map: lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    LOG_ERROR("RENDER: the sun's shadow map ({}x{}) cannot be drawn on this driver; no sun shadows", size, size);
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    size_ = 0;
    return false;
  }
  size_ = size;
  return true;
}

bool WorldShadowMap::Draw(const engine::SunShadowBox& box, std::map<BatchKey, DrawBatch>& batches, std::uint32_t layers,
                          glm::vec3 eye, WorldMeshCache& meshes, GLuint instanceBuffer, WorldStats& stats) {
  if (!depthOnly_ || !Resize(box.resolution)) return false;
  const glm::mat4 clip = SunShadowClip(box);
  // Clip space to texture space: x, y and depth from -1..1 to 0..1.
  glm::mat4 toUnit(0.5f);
  toUnit[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  worldToMap_ = toUnit * clip;
  const Frustum inBox = Frustum::FromViewProjection(clip);

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast (leaves and thin boards are single sheets); a slope-scaled offset keeps lit
  // faces from shading themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthOnly_.get());
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(clip));
  for (auto& [key, batch] : batches) {
    if (!Casts(key, batch)) continue;
    const engine::Mesh* low = batch.mesh->lowDetail.get();
    // Far casters throw the shade of their coarse stand-in, as they are drawn.
    for (const engine::Mesh* mesh : {batch.mesh, low}) {
      if (!mesh) continue;
      casters_.clear();
      for (const DrawInstance& in : batch.instances) {
        if ((layers & (1u << unsigned(in.layer))) == 0 || !inBox.Intersects(in.box)) continue;
        // Parts a few centimetres across (eyes, tines, knobs) throw no shade worth a draw.
        if (std::max({in.box.extents.x, in.box.extents.y, in.box.extents.z}) < 0.04f) continue;
        const bool far = low && glm::length(in.box.center - eye) > batch.mesh->lowDetailDistance;
        if ((mesh == low) != far) continue;
        const std::span<const float> records = in.floats();
        casters_.insert(casters_.end(), records.begin(), records.end());
      }
      if (casters_.empty()) continue;
      GpuMesh& g = meshes.Get(*mesh);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(casters_.size() * sizeof(float)), casters_.data(), GL_STREAM_DRAW);
      glBindVertexArray(g.vao.get());
      const GLsizei instances = GLsizei(casters_.size() / kInstanceFloats);
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
      ++stats.drawCalls;
      stats.shadowCasters += instances;
      stats.triangles += long(instances) * long(g.indexCount / 3);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace device
