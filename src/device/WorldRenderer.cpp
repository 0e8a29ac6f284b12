#include "device/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "device/GlObjects.h"
#include "device/ShaderProgram.h"
#include "device/TextureCache.h"
#include "device/WorldShaders.h"
#include "platform/Camera.h"
#include "platform/ImageEffect.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/RenderSettings.h"
#include "platform/Terrain.h"
#include "platform/TerrainRenderer.h"

namespace device {

namespace {

constexpr int kInstanceFloats = 16 + 9 + 4;

glm::mat4 WorldMatrix(const engine::Transform& t) {
  engine::Vector3 p = t.position();
  engine::Quaternion q = t.rotation();
  engine::Vector3 s = t.lossyScale();
  glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return m;
}

glm::vec3 V(engine::Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec3 C3(const engine::Color& c) { return {c.r, c.g, c.b}; }

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ebo;
  std::uint32_t version = 0;
  GLsizei indexCount = 0;
  std::uint64_t lastFrame = 0;
};

struct Uniforms {
  GLint viewProj, sunDir, sunColor, ambient, cameraPos, fog, fogColor, fogDensity, useTexture, tex, unlit, specular,
      pointPos, pointColor, pointRange;
};

struct BatchKey {
  std::uint64_t mesh;
  int shader;
  const engine::Texture* texture;
  bool transparent;
  bool doubleSided;
  auto tie() const { return std::tie(transparent, mesh, shader, texture, doubleSided); }
  bool operator<(const BatchKey& o) const { return tie() < o.tie(); }
};

struct Batch {
  const engine::Mesh* mesh = nullptr;
  std::vector<float> instances;
  std::vector<int> layers;  // per instance, for the cameras' culling masks
};

struct ParticleVertex {
  float x, y, z, u, v, r, g, b, a;
};

struct TerrainMesh {
  std::shared_ptr<engine::Mesh> mesh;
  std::uint64_t revision = ~0ull;
};

// The colour of a terrain vertex by height, slope and a little variation.
engine::Color TerrainColour(const engine::TerrainRenderer& look, float worldHeight, float slopeDeg, float variation) {
  engine::Color flat = engine::Color::Lerp(look.grass, look.dryGrass, variation);
  if (look.snowCovered || worldHeight > look.snowLine) flat = look.snow;
  float rockness = std::clamp((slopeDeg - look.rockSlopeDegrees) / 10.0f, 0.0f, 1.0f);
  return engine::Color::Lerp(flat, look.rock, rockness);
}

}  // namespace

struct WorldRenderer::Impl {
  TextureCache& textures;
  GlProgram surface, sky, particle, nightVision, copy;
  Uniforms u{};
  GlBuffer instanceVbo;
  GlVertexArray particleVao, emptyVao;
  GlBuffer particleVbo;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::unordered_map<const engine::Terrain*, TerrainMesh> terrainMeshes;
  std::map<BatchKey, Batch> batches;
  std::vector<ParticleVertex> particleVerts;
  std::vector<ParticleVertex> shadowVerts;
  std::set<std::string> unknownEffects;
  std::uint64_t frame = 0;
  // Offscreen target for cameras with image effects.
  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboW = 0, fboH = 0;

  explicit Impl(TextureCache& t) : textures(t) {}
  ~Impl() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (fboColor) glDeleteTextures(1, &fboColor);
    if (fboDepth) glDeleteRenderbuffers(1, &fboDepth);
  }

  bool Build() {
    surface = LinkProgram("world surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment);
    sky = LinkProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    particle = LinkProgram("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    nightVision = LinkProgram("night vision", shaders::kPostVertex, shaders::kNightVisionFragment);
    copy = LinkProgram("copy", shaders::kPostVertex, shaders::kCopyFragment);
    if (!surface || !sky || !particle || !nightVision || !copy) return false;
    GLuint p = surface.get();
    u = {glGetUniformLocation(p, "uViewProj"),  glGetUniformLocation(p, "uSunDir"),
         glGetUniformLocation(p, "uSunColor"),  glGetUniformLocation(p, "uAmbient"),
         glGetUniformLocation(p, "uCameraPos"), glGetUniformLocation(p, "uFog"),
         glGetUniformLocation(p, "uFogColor"),  glGetUniformLocation(p, "uFogDensity"),
         glGetUniformLocation(p, "uUseTexture"), glGetUniformLocation(p, "uTex"),
         glGetUniformLocation(p, "uUnlit"),     glGetUniformLocation(p, "uSpecular"),
         glGetUniformLocation(p, "uPointPos"),  glGetUniformLocation(p, "uPointColor"),
         glGetUniformLocation(p, "uPointRange")};
    instanceVbo = MakeBuffer();
    emptyVao = MakeVertexArray();
    particleVao = MakeVertexArray();
    particleVbo = MakeBuffer();
    glBindVertexArray(particleVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
  }

  GpuMesh& Upload(const engine::Mesh& mesh) {
    GpuMesh& g = meshes[mesh.id];
    g.lastFrame = frame;
    if (g.vao && g.version == mesh.version) return g;
    if (!g.vao) {
      g.vao = MakeVertexArray();
      g.vbo = MakeBuffer();
      g.ebo = MakeBuffer();
    }
    g.version = mesh.version;
    g.indexCount = GLsizei(mesh.indices.size());
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(engine::MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(engine::MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::MeshVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Per-instance model matrix, normal matrix and colour from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo.get());
    const GLsizei istride = kInstanceFloats * sizeof(float);
    for (int i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(GLuint(4 + i));
      glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(std::size_t(i) * 4 * sizeof(float)));
      glVertexAttribDivisor(GLuint(4 + i), 1);
    }
    for (int i = 0; i < 3; ++i) {
      glEnableVertexAttribArray(GLuint(8 + i));
      glVertexAttribPointer(GLuint(8 + i), 3, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>((16 + std::size_t(i) * 3) * sizeof(float)));
      glVertexAttribDivisor(GLuint(8 + i), 1);
    }
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(25 * sizeof(float)));
    glVertexAttribDivisor(11, 1);
    glBindVertexArray(0);
    return g;
  }

  const engine::Mesh* TerrainMeshFor(const engine::Terrain& terrain, const engine::TerrainRenderer* look) {
    TerrainMesh& tm = terrainMeshes[&terrain];
    if (tm.mesh && tm.revision == terrain.revision()) return tm.mesh.get();
    static const engine::TerrainRenderer kDefaultLook;
    const engine::TerrainRenderer& l = look ? *look : kDefaultLook;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "terrain";
    if (tm.mesh) mesh->id = tm.mesh->id, mesh->version = tm.mesh->version + 1;
    const int n = terrain.resolution();
    if (n >= 2) {
      const float cx = terrain.width() / float(n - 1), cz = terrain.length() / float(n - 1);
      const float base = terrain.transform().position().y;
      mesh->vertices.resize(std::size_t(n) * std::size_t(n));
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          float h = terrain.HeightAt(i, j);
          float dx = (terrain.HeightAt(i + 1, j) - terrain.HeightAt(i - 1, j)) / (2 * cx);
          float dz = (terrain.HeightAt(i, j + 1) - terrain.HeightAt(i, j - 1)) / (2 * cz);
          engine::Vector3 normal = engine::Vector3{-dx, 1, -dz}.normalized();
          float slope = std::acos(std::clamp(normal.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
          float variation = 0.5f + 0.5f * std::sin(float(i) * 0.37f + std::cos(float(j) * 0.23f) * 2.0f) *
                                       std::cos(float(j) * 0.29f + float(i) * 0.05f);
          auto& v = mesh->vertices[std::size_t(j) * std::size_t(n) + std::size_t(i)];
          v.position = {float(i) * cx, h, float(j) * cz};
          v.normal = normal;
          v.uv = {float(i) / float(n - 1), float(j) / float(n - 1)};
          v.color = TerrainColour(l, base + h, slope, variation * 0.6f);
        }
      mesh->indices.reserve(std::size_t(n - 1) * std::size_t(n - 1) * 6);
      for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
          auto at = [n](int a, int b) { return std::uint32_t(b * n + a); };
          // Split along (i+1, j)-(i, j+1), like the collider, clockwise from above.
          mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
          mesh->indices.insert(mesh->indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    mesh->RecalculateBounds();
    tm.mesh = mesh;
    tm.revision = terrain.revision();
    return tm.mesh.get();
  }

  static void AppendInstance(std::vector<float>& out, const glm::mat4& m, const engine::Color& c) {
    const float* p = glm::value_ptr(m);
    out.insert(out.end(), p, p + 16);
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const float* q = glm::value_ptr(nm);
    out.insert(out.end(), q, q + 9);
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
  }

  void Collect(engine::Engine& engine) {
    for (auto& [k, b] : batches) {
      b.instances.clear();
      b.layers.clear();
    }
    for (engine::MeshRenderer* r : engine.FindObjectsOfType<engine::MeshRenderer>()) {
      if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
      const engine::Material* mat = r->material.get();
      BatchKey key{r->mesh->id, mat ? int(mat->shader) : 0, mat ? mat->texture : nullptr, mat && mat->transparent,
                   mat && mat->doubleSided};
      Batch& b = batches[key];
      b.mesh = r->mesh.get();
      AppendInstance(b.instances, WorldMatrix(r->transform()), mat ? mat->color : engine::Color::white());
      b.layers.push_back(r->gameObject().layer());
    }
    for (engine::Terrain* t : engine.FindObjectsOfType<engine::Terrain>()) {
      if (!t->enabled() || t->resolution() < 2) continue;
      const engine::Mesh* mesh = TerrainMeshFor(*t, t->GetComponent<engine::TerrainRenderer>());
      BatchKey key{mesh->id, int(engine::ShaderKind::Terrain), nullptr, false, false};
      Batch& b = batches[key];
      b.mesh = mesh;
      glm::mat4 m(1.0f);
      engine::Vector3 p = t->transform().position();
      m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
      AppendInstance(b.instances, m, engine::Color::white());
      b.layers.push_back(t->gameObject().layer());
    }
  }
};

WorldRenderer::WorldRenderer(TextureCache& textures) : impl_(std::make_unique<Impl>(textures)) {
  if (!impl_->Build()) LOG_ERROR("RENDER: the world shaders could not be built; the world will not be drawn");
}

WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::ok() const { return impl_->surface && impl_->sky; }

bool WorldRenderer::Render(engine::Engine& engine, int width, int height) {
  stats_ = {};
  if (!ok()) return false;
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  if (cameras.empty()) return false;
  Impl& I = *impl_;
  ++I.frame;
  const engine::RenderSettings& rs = engine.renderSettings();

  // One sun (the first directional light) and the brightest point light.
  glm::vec3 sunDir = glm::normalize(glm::vec3(-0.4f, -0.8f, 0.45f));
  glm::vec3 sunColor(0.9f, 0.88f, 0.82f);
  glm::vec3 pointPos(0), pointColor(0);
  float pointRange = 0, pointBest = 0;
  bool haveSun = false;
  for (engine::Light* l : engine.FindObjectsOfType<engine::Light>()) {
    if (!l->enabled()) continue;
    if (l->type == engine::LightType::Directional && !haveSun) {
      sunDir = glm::normalize(V(l->transform().forward()));
      sunColor = C3(l->color) * l->intensity;
      haveSun = true;
    } else if (l->type == engine::LightType::Point && l->intensity > pointBest) {
      pointBest = l->intensity;
      pointPos = V(l->transform().position());
      pointColor = C3(l->color) * l->intensity;
      pointRange = l->range;
    }
  }

  I.Collect(engine);

  for (engine::Camera* cam : cameras) {
    ++stats_.cameras;
    const bool effect = !cam->imageEffects().empty();
    int vx = int(cam->rect.x * float(width)), vy = int(cam->rect.y * float(height));
    int vw = std::max(1, int(cam->rect.width * float(width))), vh = std::max(1, int(cam->rect.height * float(height)));
    if (effect) {
      if (!I.fbo || I.fboW != width || I.fboH != height) {
        if (!I.fbo) glGenFramebuffers(1, &I.fbo);
        if (!I.fboColor) glGenTextures(1, &I.fboColor);
        if (!I.fboDepth) glGenRenderbuffers(1, &I.fboDepth);
        glBindTexture(GL_TEXTURE_2D, I.fboColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindRenderbuffer(GL_RENDERBUFFER, I.fboDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, I.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, I.fboColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, I.fboDepth);
        I.fboW = width;
        I.fboH = height;
      }
      glBindFramebuffer(GL_FRAMEBUFFER, I.fbo);
      // The effect reads what was drawn before, so copy the screen's colour in first.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, I.fbo);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    switch (cam->clearFlags) {
      case engine::CameraClearFlags::SolidColor:
        glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::Skybox:
      case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::Nothing:
        break;
    }

    const engine::Transform& ct = cam->transform();
    glm::mat4 camWorld = glm::mat4_cast(glm::quat(ct.rotation().w, ct.rotation().x, ct.rotation().y, ct.rotation().z));
    camWorld[3] = glm::vec4(V(ct.position()), 1);
    glm::mat4 view = glm::inverse(camWorld);
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam->fieldOfView), float(vw) / float(vh), cam->nearClipPlane,
                                           cam->farClipPlane);
    glm::mat4 viewProj = proj * view;

    if (cam->clearFlags == engine::CameraClearFlags::Skybox) {
      const engine::Material* skyMat = rs.skybox.get();
      auto col = [&](const char* name, engine::Color fallback) {
        return skyMat && skyMat->colors.count(name) ? skyMat->GetColor(name) : fallback;
      };
      GLuint p = I.sky.get();
      glUseProgram(p);
      glDisable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glUniformMatrix4fv(glGetUniformLocation(p, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
      glm::vec3 top = C3(col("_SkyTop", {0.25f, 0.47f, 0.80f}));
      glm::vec3 horizon = C3(col("_SkyHorizon", {0.72f, 0.82f, 0.92f}));
      glm::vec3 ground = C3(col("_Ground", {0.36f, 0.38f, 0.34f}));
      glm::vec3 tint = C3(col("_Tint", engine::Color::white()));
      glUniform3fv(glGetUniformLocation(p, "uTop"), 1, glm::value_ptr(top));
      glUniform3fv(glGetUniformLocation(p, "uHorizon"), 1, glm::value_ptr(horizon));
      glUniform3fv(glGetUniformLocation(p, "uGround"), 1, glm::value_ptr(ground));
      glUniform3fv(glGetUniformLocation(p, "uTint"), 1, glm::value_ptr(tint));
      glUniform3fv(glGetUniformLocation(p, "uSunDir"), 1, glm::value_ptr(sunDir));
      glUniform3fv(glGetUniformLocation(p, "uSunColor"), 1, glm::value_ptr(sunColor));
      glUniform1f(glGetUniformLocation(p, "uStars"), skyMat ? skyMat->GetFloat("_Stars", 0) : 0.0f);
      glUniform1f(glGetUniformLocation(p, "uOvercast"), skyMat ? skyMat->GetFloat("_Overcast", 0) : 0.0f);
      glBindVertexArray(I.emptyVao.get());
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats_.drawCalls;
    }

    // Surfaces.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    GLuint p = I.surface.get();
    glUseProgram(p);
    glUniformMatrix4fv(I.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(I.u.sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(I.u.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(I.u.ambient, 1, glm::value_ptr(C3(rs.ambientLight)));
    glUniform3fv(I.u.cameraPos, 1, glm::value_ptr(V(ct.position())));
    glUniform1i(I.u.fog, rs.fog ? 1 : 0);
    glUniform3fv(I.u.fogColor, 1, glm::value_ptr(C3(rs.fogColor)));
    glUniform1f(I.u.fogDensity, rs.fogDensity);
    glUniform1i(I.u.tex, 0);
    glUniform3fv(I.u.pointPos, 1, glm::value_ptr(pointPos));
    glUniform3fv(I.u.pointColor, 1, glm::value_ptr(pointColor));
    glUniform1f(I.u.pointRange, pointRange);
    glActiveTexture(GL_TEXTURE0);
    std::vector<float> visible;
    for (auto& [key, batch] : I.batches) {
      if (batch.instances.empty() || !batch.mesh) continue;
      // Only the instances on layers this camera draws.
      visible.clear();
      std::size_t count = batch.layers.size();
      for (std::size_t i = 0; i < count; ++i)
        if (cam->cullingMask & (1u << unsigned(batch.layers[i])))
          visible.insert(visible.end(), batch.instances.begin() + std::ptrdiff_t(i * kInstanceFloats),
                         batch.instances.begin() + std::ptrdiff_t((i + 1) * kInstanceFloats));
      if (visible.empty()) continue;
      GpuMesh& g = I.Upload(*batch.mesh);
      auto shader = engine::ShaderKind(key.shader);
      glUniform1i(I.u.unlit, shader == engine::ShaderKind::Unlit ? 1 : 0);
      glUniform1f(I.u.specular, shader == engine::ShaderKind::Water ? 0.8f : 0.0f);
      GLuint tex = key.texture ? I.textures.Get(*key.texture) : 0;
      glUniform1i(I.u.useTexture, tex ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, tex);
      if (key.transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      glBindBuffer(GL_ARRAY_BUFFER, I.instanceVbo.get());
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(visible.size() * sizeof(float)), visible.data(), GL_STREAM_DRAW);
      glBindVertexArray(g.vao.get());
      GLsizei instances = GLsizei(visible.size() / kInstanceFloats);
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
      ++stats_.drawCalls;
      stats_.instances += instances;
    }
    glDepthMask(GL_TRUE);

    // Blob shadows under the animals, then particles, both soft billboards.
    glm::vec3 camRight = V(ct.right()), camUp = V(ct.up());
    I.particleVerts.clear();
    auto quad = [&](glm::vec3 c, glm::vec3 ax, glm::vec3 ay, const engine::Color& col) {
      glm::vec3 p0 = c - ax - ay, p1 = c + ax - ay, p2 = c + ax + ay, p3 = c - ax + ay;
      auto v = [&](glm::vec3 q, float uu, float vv) {
        I.particleVerts.push_back({q.x, q.y, q.z, uu, vv, col.r, col.g, col.b, col.a});
      };
      v(p0, 0, 0), v(p1, 1, 0), v(p2, 1, 1), v(p0, 0, 0), v(p2, 1, 1), v(p3, 0, 1);
    };
    if (engine::Terrain* terrain = engine::Terrain::activeTerrain()) {
      for (engine::MeshRenderer* r : engine.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!r->castShadow || !r->enabled() || !r->mesh) continue;
        engine::Vector3 pos = r->transform().position();
        engine::Vector3 s = r->transform().lossyScale();
        float radius = 0.5f * std::max((r->mesh->boundsMax.x - r->mesh->boundsMin.x) * s.x,
                                       (r->mesh->boundsMax.z - r->mesh->boundsMin.z) * s.z);
        float ground = terrain->SampleHeight(pos) + 0.05f;
        if (pos.y - ground > 6.0f) continue;  // birds high in the air cast nothing visible
        quad(glm::vec3(pos.x, ground, pos.z), glm::vec3(radius * 1.2f, 0, 0), glm::vec3(0, 0, radius * 1.2f),
             engine::Color(0, 0, 0, 0.35f));
      }
    }
    for (engine::ParticleEmitter* e : engine.FindObjectsOfType<engine::ParticleEmitter>()) {
      if (!e->enabled()) continue;
      for (const engine::Particle& pt : e->particles()) {
        float h = pt.size * 0.5f;
        quad(V(pt.position), camRight * h, camUp * h, pt.color);
        ++stats_.particles;
      }
    }
    if (!I.particleVerts.empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      GLuint pp = I.particle.get();
      glUseProgram(pp);
      glUniformMatrix4fv(glGetUniformLocation(pp, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform1i(glGetUniformLocation(pp, "uUseTexture"), 0);
      glBindVertexArray(I.particleVao.get());
      glBindBuffer(GL_ARRAY_BUFFER, I.particleVbo.get());
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(I.particleVerts.size() * sizeof(ParticleVertex)), I.particleVerts.data(),
                   GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, GLsizei(I.particleVerts.size()));
      ++stats_.drawCalls;
      glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);

    if (effect) {
      // The first effect the device knows is applied from the offscreen picture to the screen.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      glScissor(0, 0, width, height);
      glDisable(GL_DEPTH_TEST);
      engine::ImageEffect* fx = cam->imageEffects().front();
      GLuint post = I.copy.get();
      if (fx->shaderName == "Image Effects/Night Vision") {
        post = I.nightVision.get();
        glUseProgram(post);
        glUniform1f(glGetUniformLocation(post, "uLum"), fx->GetFloat("lum", 1.0f));
        glUniform1f(glGetUniformLocation(post, "uNoise"), fx->GetFloat("noiseFactor", 0.1f));
        glUniform1f(glGetUniformLocation(post, "uTime"), fx->GetFloat("time", float(engine.unscaledTime())));
      } else {
        if (I.unknownEffects.insert(fx->shaderName).second)
          LOG_WARN("RENDER: no image effect named '{}' on '{}'; drawn unchanged", fx->shaderName,
                   cam->gameObject().name());
        glUseProgram(post);
      }
      glUniform1i(glGetUniformLocation(post, "uScene"), 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, I.fboColor);
      glBindVertexArray(I.emptyVao.get());
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats_.drawCalls;
      // Later cameras draw over the effect's result and need a depth buffer of their own.
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);

  // Meshes nobody drew for a while are released.
  for (auto it = I.meshes.begin(); it != I.meshes.end();)
    it = I.frame - it->second.lastFrame > 600 ? I.meshes.erase(it) : std::next(it);
  for (auto it = I.terrainMeshes.begin(); it != I.terrainMeshes.end();) {
    bool alive = false;
    for (engine::Terrain* t : engine.FindObjectsOfType<engine::Terrain>()) alive |= (t == it->first);
    it = alive ? std::next(it) : I.terrainMeshes.erase(it);
  }
  return true;
}

}  // namespace device
