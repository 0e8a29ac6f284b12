#include "device/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "device/GlObjects.h"
#include "device/ShaderProgram.h"
#include "device/TextureCache.h"
#include "device/WorldCulling.h"
#include "device/WorldEffects.h"
#include "device/WorldGather.h"
#include "device/WorldMeshCache.h"
#include "device/WorldShaders.h"
#include "device/WorldShadowMap.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SunShadow.h"

namespace device {

namespace {

glm::vec3 V(engine::Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec3 C3(const engine::Color& c) { return {c.r, c.g, c.b}; }

struct SurfaceUniforms {
  GLint viewProj, sunDir, sunColor, ambient, cameraPos, fog, fogColor, fogDensity, tex, specular, pointPos, pointColor,
      pointRange, shininess, dirt, fade, shadowMap, shadowMatrix, shadowFade, shadowTexel, parts;
};

// What a batch asks of the surface shader; each mix is a build of its own (see WorldShaders.h).
enum SurfaceFeature : unsigned {
  kGround = 1u << 0,
  kTextured = 1u << 1,
  kUnlit = 1u << 2,
  kCuts = 1u << 3,
  kSpecular = 1u << 4,
  kShadowed = 1u << 5,
  kParts = 1u << 6,
  kSurfaceVariants = 1u << 7,
};

// A build of the surface shader and where its uniforms sit.
struct SurfaceProgram {
  GlProgram program;
  SurfaceUniforms u{};
  bool tried = false;  // linked, or failed to (said once in the log)
};

std::string WithFeatures(std::string_view source, unsigned features) {
  static constexpr std::pair<unsigned, const char*> kNames[] = {{kGround, "GROUND"}, {kTextured, "TEXTURED"},
                                                                {kUnlit, "UNLIT"},   {kCuts, "CUTS"},
                                                                {kSpecular, "SPECULAR"}, {kShadowed, "SHADOWED"},
                                                                {kParts, "PARTS"}};
  return WithDefines(source, features, kNames);
}

// What a sky shows beyond its colours; each mix is a build of the sky shader of its own.
enum SkyFeature : unsigned { kClouds = 1u << 0, kStars = 1u << 1, kSkyVariants = 1u << 2 };

// Distance from the eye to the nearest point of a box (0 inside it).
float BoxDistance(glm::vec3 eye, const WorldBox& box) {
  return glm::length(glm::max(glm::abs(eye - box.center) - box.extents, glm::vec3(0)));
}

struct SkyUniforms {
  GLint invViewProj, top, horizon, ground, tint, sunDir, sunColor, stars, overcast, fog, fogColor, cloudTex, clouds, time;
};

// A build of the sky shader and where its uniforms sit.
struct SkyProgram {
  GlProgram program;
  SkyUniforms u{};
  bool tried = false;
};

struct GlareUniforms {
  GLint sunAt, aspect, strength, spread, sunColor;
};

struct ParticleVertex {
  float x, y, z, u, v, r, g, b, a;
};

// The sun (the first enabled directional light) and the brightest point light (a muzzle flash).
struct SceneLights {
  glm::vec3 sunDir = glm::normalize(glm::vec3(-0.4f, -0.8f, 0.45f));
  glm::vec3 sunColor{0};  // no sun: ambient light only (a night with the main light off)
  bool sunShadows = false;
  glm::vec3 pointPos{0}, pointColor{0};
  float pointRange = 0;
};

SceneLights FindLights(engine::Engine& engine) {
  SceneLights lights;
  bool haveSun = false;
  float brightest = 0;
  for (engine::Light* l : engine.FindObjectsOfType<engine::Light>()) {
    if (!l->enabled()) continue;
    if (l->type == engine::LightType::Directional && !haveSun) {
      lights.sunDir = glm::normalize(V(l->transform().forward()));
      lights.sunColor = C3(l->color) * l->intensity;
      lights.sunShadows = l->shadows;
      haveSun = true;
    } else if (l->type == engine::LightType::Point && l->intensity > brightest) {
      brightest = l->intensity;
      lights.pointPos = V(l->transform().position());
      lights.pointColor = C3(l->color) * l->intensity;
      lights.pointRange = l->range;
    }
  }
  return lights;
}

bool ClearsColour(const engine::Camera& cam) {
  return cam.clearFlags == engine::CameraClearFlags::Skybox || cam.clearFlags == engine::CameraClearFlags::SolidColor;
}

bool FullScreen(const engine::Camera& cam) {
  return cam.rect.x <= 0 && cam.rect.y <= 0 && cam.rect.x + cam.rect.width >= 1 && cam.rect.y + cam.rect.height >= 1;
}

const engine::ImageEffect* FirstEffect(const engine::Camera& cam) {
  std::vector<engine::ImageEffect*> effects = cam.imageEffects();
  return effects.empty() ? nullptr : effects.front();
}

// A camera that keeps the picture below it and wears the same effect as the camera before it
// (the rifle camera over the view camera, both with the goggles) joins that camera's offscreen
// picture, so the effect runs once over both instead of twice over the view.
bool JoinsEffect(const engine::Camera& cam, const engine::ImageEffect* before) {
  const engine::ImageEffect* own = FirstEffect(cam);
  return before && own && own->shaderName == before->shaderName && !ClearsColour(cam) && FullScreen(cam);
}

// The front of the depth range kept for a camera laid over another (the rifle over the view).
constexpr double kOverlayDepth = 1.0 / 64.0;

// `over` lays its picture on `under`'s, drawn next into the same picture (both without an
// effect, or `over` joining `under`'s): the whole screen, keeping the colour and clearing only
// the depth. Such a pair can be drawn overlay first.
bool Overlays(const engine::Camera& over, const engine::Camera& under) {
  if (over.clearFlags != engine::CameraClearFlags::Depth || !FullScreen(over) || !FullScreen(under)) return false;
  const engine::ImageEffect* effect = FirstEffect(under);
  return effect ? JoinsEffect(over, effect) : FirstEffect(over) == nullptr;
}

bool Drawn(const engine::Camera& cam, int layer) { return (cam.cullingMask & (1u << unsigned(layer))) != 0; }

// A zoomed view sees farther before things turn coarse (and before shadows give way to blobs).
float Farther(const engine::Camera& cam) {
  return std::tan(glm::radians(30.0f)) / std::tan(glm::radians(std::max(cam.fieldOfView, 1.0f) * 0.5f));
}

// World to clip space of a camera whose picture is `aspect` wide for each unit high, out to `far`.
glm::mat4 ViewProjection(const engine::Camera& cam, float aspect, float far) {
  const engine::Transform& ct = cam.transform();
  const engine::Quaternion q = ct.rotation();
  glm::mat4 camWorld = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  camWorld[3] = glm::vec4(V(ct.position()), 1);
  // Left-handed: the camera looks along its +Z, +X to the right of the picture, +Y up.
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), aspect, cam.nearClipPlane, far);
  return proj * glm::inverse(camWorld);
}

// The camera the sun's shadow map is laid round: the main camera when it draws in this pass,
// else the first that clears the picture (a view of the land rather than a rifle over it).
const engine::Camera* ShadowedView(const std::vector<engine::Camera*>& cameras) {
  const engine::Camera* main = engine::Camera::main();
  if (main && std::find(cameras.begin(), cameras.end(), main) != cameras.end()) return main;
  for (const engine::Camera* c : cameras)
    if (ClearsColour(*c)) return c;
  return nullptr;
}

}  // namespace

struct WorldRenderer::Impl {
  TextureCache& textures;
  // The surface shader's builds by feature mix, linked when a batch first asks for one.
  std::array<SurfaceProgram, kSurfaceVariants> surfaces;
  std::array<SkyProgram, kSkyVariants> skies;
  GlProgram particle, glare;
  GlareUniforms gu{};
  float time = 0;  // seconds, for the drifting clouds
  GLint particleViewProj = -1, particleUseTexture = -1, particleTex = -1, particleFogMode = -1, particleFogColor = -1,
        particleFogDensity = -1, particleCameraPos = -1;
  GlBuffer instanceVbo, particleVbo, particleEbo;
  // This frame's part matrices of the models of parts, read by their vertices on kPartsUnit.
  GlBuffer partsBuffer;
  GlTexture partsTexture;
  GlVertexArray particleVao, emptyVao;
  std::unique_ptr<WorldMeshCache> meshes;
  WorldGather gather;
  WorldEffects effects;
  WorldShadowMap shadowMap;
  // This frame's sun shadow: on, where it fades out (metres from the eye), its map's texel size.
  bool shadowOn = false;
  glm::vec2 shadowFade{0};
  float shadowTexel = 0;
  // A batch's visible instance records for each form of its mesh, the full one first, then its
  // chain of coarser stand-ins.
  static constexpr std::size_t kMostForms = 4;
  std::array<std::vector<float>, kMostForms> visible;
  struct Ordered {
    int rank;  // opaque: solid surfaces, then those that cut holes, then the ground
    float nearest;
    const BatchKey* key;
    DrawBatch* batch;
  };
  std::vector<Ordered> order;
  // Each corner once, the triangles by index: a blob's inner points are shared by up to six.
  std::vector<ParticleVertex> billboards;
  std::vector<GLuint> billboardIndices;
  std::vector<char> seen;  // per model of the gather: a part was drawn by some camera
  int unseenModels = 0;    // models told last frame that nothing of them was drawn
  bool built = false;

  explicit Impl(TextureCache& t) : textures(t) {}

  bool Build() {
    // The build with the most in it, so a fault in the source shows at once; then let go, so only
    // the mixes a scene draws with stay linked (each costs the software GL a megabyte or so).
    const unsigned fullSurface = kGround | kCuts | kSpecular | kShadowed, fullSky = kClouds | kStars;
    const bool surfaceOk = Surface(fullSurface) != nullptr;
    const bool skyOk = Sky(fullSky) != nullptr;
    surfaces[fullSurface] = {};
    skies[fullSky] = {};
    particle = LinkProgram("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    glare = LinkProgram("glare", shaders::kPostVertex, shaders::kGlareFragment);
    if (!surfaceOk || !skyOk || !particle || !glare || !effects.Build()) return false;
    if (!shadowMap.Build()) LOG_WARN("RENDER: the sun's shadow map could not be built; shadows fall back to blobs");
    auto at = [](const GlProgram& p, const char* name) { return glGetUniformLocation(p.get(), name); };
    gu = {at(glare, "uSunAt"), at(glare, "uAspect"), at(glare, "uStrength"), at(glare, "uSpread"), at(glare, "uSunColor")};
    particleViewProj = at(particle, "uViewProj");
    particleUseTexture = at(particle, "uUseTexture");
    particleTex = at(particle, "uTex");
    particleFogMode = at(particle, "uFogMode");
    particleFogColor = at(particle, "uFogColor");
    particleFogDensity = at(particle, "uFogDensity");
    particleCameraPos = at(particle, "uCameraPos");
    instanceVbo = MakeBuffer();
    partsBuffer = MakeBuffer();
    partsTexture = MakeTexture();
    glBindBuffer(GL_TEXTURE_BUFFER, partsBuffer.get());
    glBindTexture(GL_TEXTURE_BUFFER, partsTexture.get());
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, partsBuffer.get());
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    meshes = std::make_unique<WorldMeshCache>(instanceVbo.get());
    emptyVao = MakeVertexArray();
    particleVao = MakeVertexArray();
    particleVbo = MakeBuffer();
    particleEbo = MakeBuffer();
    glBindVertexArray(particleVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo.get());
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    built = true;
    return true;
  }

  // The surface shader built for `features`; null when it does not link.
  const SurfaceProgram* Surface(unsigned features) {
    SurfaceProgram& sp = surfaces[features];
    if (!sp.tried) {
      sp.tried = true;
      sp.program = LinkProgram("world surface", WithFeatures(shaders::kSurfaceVertex, features),
                               WithFeatures(shaders::kSurfaceFragment, features));
      const GLuint p = sp.program.get();
      auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
      sp.u = {at("uViewProj"),   at("uSunDir"),     at("uSunColor"),   at("uAmbient"),     at("uCameraPos"),
              at("uFog"),        at("uFogColor"),   at("uFogDensity"), at("uTex"),         at("uSpecular"),
              at("uPointPos"),   at("uPointColor"), at("uPointRange"), at("uShininess"),   at("uDirt"),
              at("uFade"),       at("uShadowMap"),  at("uShadowMatrix"), at("uShadowFade"), at("uShadowTexel"),
              at("uParts")};
    }
    return sp.program ? &sp : nullptr;
  }

  // The sky shader built for `features`; null when it does not link.
  const SkyProgram* Sky(unsigned features) {
    SkyProgram& sp = skies[features];
    if (!sp.tried) {
      sp.tried = true;
      static constexpr std::pair<unsigned, const char*> kNames[] = {{kClouds, "CLOUDS"}, {kStars, "STARS"}};
      sp.program = LinkProgram("sky", shaders::kSkyVertex, WithDefines(shaders::kSkyFragment, features, kNames));
      const GLuint p = sp.program.get();
      auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
      sp.u = {at("uInvViewProj"), at("uTop"),      at("uHorizon"), at("uGround"),   at("uTint"),
              at("uSunDir"),      at("uSunColor"), at("uStars"),   at("uOvercast"), at("uFog"),
              at("uFogColor"),    at("uCloudTex"), at("uClouds"),  at("uTime")};
    }
    return sp.program ? &sp : nullptr;
  }

  void DrawSky(const glm::mat4& viewProj, const engine::RenderSettings& rs, const SceneLights& lights, WorldStats& stats) {
    const engine::Material* mat = rs.skybox.get();
    auto colour = [&](const char* name, engine::Color fallback) {
      return C3(mat && mat->colors.count(name) ? mat->GetColor(name) : fallback);
    };
    const GLuint clouds = mat && mat->texture ? textures.Get(*mat->texture) : 0;
    const float cloudCover = clouds ? mat->GetFloat("_Clouds", 0) : 0.0f;
    const float stars = mat ? mat->GetFloat("_Stars", 0) : 0.0f;
    const SkyProgram* sp = Sky((cloudCover > 0 ? kClouds : 0u) | (stars > 0 ? kStars : 0u));
    if (!sp) return;
    const SkyUniforms& ku = sp->u;
    // Drawn after the solid surfaces at the far plane, so only the pixels they left are shaded.
    glUseProgram(sp->program.get());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(ku.invViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(ku.top, 1, glm::value_ptr(colour("_SkyTop", {0.25f, 0.47f, 0.80f})));
    glUniform3fv(ku.horizon, 1, glm::value_ptr(colour("_SkyHorizon", {0.72f, 0.82f, 0.92f})));
    glUniform3fv(ku.ground, 1, glm::value_ptr(colour("_Ground", {0.36f, 0.38f, 0.34f})));
    glUniform3fv(ku.tint, 1, glm::value_ptr(colour("_Tint", {0.5f, 0.5f, 0.5f})));
    glUniform3fv(ku.sunDir, 1, glm::value_ptr(lights.sunDir));
    glUniform3fv(ku.sunColor, 1, glm::value_ptr(lights.sunColor));
    glUniform1f(ku.stars, stars);
    glUniform1f(ku.overcast, mat ? mat->GetFloat("_Overcast", 0) : 0.0f);
    glUniform1i(ku.fog, rs.fog ? 1 : 0);
    glUniform3fv(ku.fogColor, 1, glm::value_ptr(C3(rs.fogColor)));
    glUniform1f(ku.clouds, cloudCover);
    glUniform1f(ku.time, time);
    glUniform1i(ku.cloudTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds);
    glBindVertexArray(emptyVao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }

  // Looking towards the sun: its glare over the picture, stronger through a narrow (zoomed) view.
  // Under an overlay it lies at the overlay's depth boundary, so it brightens the land but not
  // the rifle drawn before it.
  void DrawGlare(const engine::Camera& cam, const glm::mat4& viewProj, const engine::RenderSettings& rs,
                 const SceneLights& lights, float aspect, bool underOverlay, WorldStats& stats) {
    const engine::Material* skyMaterial = rs.skybox.get();
    const float clear = 1.0f - (skyMaterial ? skyMaterial->GetFloat("_Overcast", 0) : 0.0f);
    if (glm::length(lights.sunColor) < 0.05f || clear <= 0.01f) return;
    const glm::vec4 at = viewProj * glm::vec4(V(cam.transform().position()) - lights.sunDir * 1000.0f, 1.0f);
    if (at.w <= 0) return;
    const glm::vec2 ndc = glm::vec2(at) / at.w;
    const float inView = 1.0f - glm::smoothstep(1.0f, 1.6f, std::max(std::fabs(ndc.x), std::fabs(ndc.y)));
    if (inView <= 0) return;
    const float zoom = glm::clamp((40.0f - cam.fieldOfView) / 30.0f, 0.0f, 1.0f);
    glUseProgram(glare.get());
    glUniform2f(gu.sunAt, ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f);
    glUniform1f(gu.aspect, aspect);
    glUniform1f(gu.strength, (0.16f + 0.34f * zoom) * inView * clear);
    glUniform1f(gu.spread, 0.1f + 0.18f * zoom);
    glUniform3fv(gu.sunColor, 1, glm::value_ptr(lights.sunColor));
    if (underOverlay) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthRange(kOverlayDepth, kOverlayDepth);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(emptyVao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (underOverlay) glDepthRange(kOverlayDepth, 1.0);
    ++stats.drawCalls;
  }

  // The solid batches or the see-through ones (which come last in the batch order).
  void DrawSurfaces(const engine::Camera& cam, const glm::mat4& viewProj, const engine::RenderSettings& rs,
                    const SceneLights& lights, bool transparent, WorldStats& stats) {
    const Frustum frustum = Frustum::FromViewProjection(viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    const glm::vec3 eye = V(cam.transform().position());
    auto use = [&](const SurfaceProgram& sp) {
      const SurfaceUniforms& su = sp.u;
      glUseProgram(sp.program.get());
      glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform3fv(su.sunDir, 1, glm::value_ptr(lights.sunDir));
      glUniform3fv(su.sunColor, 1, glm::value_ptr(lights.sunColor));
      glUniform3fv(su.ambient, 1, glm::value_ptr(C3(rs.ambientLight)));
      glUniform3fv(su.cameraPos, 1, glm::value_ptr(eye));
      glUniform1i(su.fog, rs.fog ? 1 : 0);
      glUniform3fv(su.fogColor, 1, glm::value_ptr(C3(rs.fogColor)));
      glUniform1f(su.fogDensity, rs.fogDensity);
      glUniform1i(su.tex, 0);
      glUniform3fv(su.pointPos, 1, glm::value_ptr(lights.pointPos));
      glUniform3fv(su.pointColor, 1, glm::value_ptr(lights.pointColor));
      glUniform1f(su.pointRange, lights.pointRange);
      glUniform1i(su.shadowMap, 1);
      glUniformMatrix4fv(su.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMap.worldToMap()));
      glUniform2f(su.shadowFade, shadowFade.x, shadowFade.y);
      glUniform1f(su.shadowTexel, shadowTexel);
      glUniform1i(su.parts, kPartsUnit);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowOn ? shadowMap.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    const float farther = Farther(cam);
    // Solid surfaces front to back, then those that cut holes (the tufts standing on the ground),
    // the ground (behind nearly all of them) last, so hidden pixels are rejected before they are
    // shaded; see-through ones keep their order.
    order.clear();
    for (auto& [key, batch] : gather.batches()) {
      if (key.transparent != transparent) continue;
      const bool cuts = key.fadeEnd > 0 || (key.texture && !batch.ground);
      float nearest = 0;
      if (!transparent) {
        nearest = std::numeric_limits<float>::max();
        for (const DrawInstance& in : batch.instances) nearest = std::min(nearest, BoxDistance(eye, in.box));
      }
      order.push_back({transparent ? 0 : batch.ground ? 2 : cuts ? 1 : 0, nearest, &key, &batch});
    }
    if (!transparent)
      std::stable_sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.nearest < b.nearest;
      });
    const SurfaceProgram* current = nullptr;
    int rank = order.empty() ? 0 : order.front().rank;
    for (const Ordered& o : order) {
      const BatchKey& key = *o.key;
      DrawBatch& batch = *o.batch;
      // The ground and the cut-outs are the costliest pixels: a software rasterizer starts on
      // what came before each of them while their own vertices are still being binned.
      if (o.rank != rank) glFlush();
      rank = o.rank;
      // The mesh and its stand-ins, each drawn beyond the distance its finer form gives.
      std::array<const engine::Mesh*, kMostForms> forms{batch.mesh};
      std::array<float, kMostForms> beyond{};
      std::size_t formCount = 1;
      for (; formCount < kMostForms && forms[formCount - 1]->lowDetail; ++formCount) {
        forms[formCount] = forms[formCount - 1]->lowDetail.get();
        beyond[formCount] = forms[formCount - 1]->lowDetailDistance * farther;
      }
      // Only the instances on layers this camera draws, and inside its view.
      for (std::vector<float>& v : visible) v.clear();
      bool any = false;
      for (const DrawInstance& in : batch.instances) {
        if (!Drawn(cam, in.layer)) continue;
        // Things that fade with distance are skipped once wholly beyond it.
        const bool faded = key.fadeEnd > 0 && BoxDistance(eye, in.box) > key.fadeEnd;
        if (faded || !frustum.Intersects(in.box)) {
          ++stats.culled;
          continue;
        }
        const float distance = glm::length(in.box.center - eye);
        std::size_t form = 0;
        while (form + 1 < formCount && distance > beyond[form + 1]) ++form;
        const std::span<const float> records = in.floats();
        if (in.boxes.empty()) {
          visible[form].insert(visible[form].end(), records.begin(), records.end());
          any = true;
        } else {
          // Copies placed as one (a patch of tufts round the stand) are culled one by one: the
          // view from inside a patch sees only some of them. The form stays the patch's.
          for (std::size_t i = 0; i < in.boxes.size(); ++i) {
            const WorldBox& box = in.boxes[i];
            if ((key.fadeEnd > 0 && BoxDistance(eye, box) > key.fadeEnd) || !frustum.Intersects(box)) {
              ++stats.culled;
              continue;
            }
            const auto record = records.subspan(i * std::size_t(kInstanceFloats), std::size_t(kInstanceFloats));
            visible[form].insert(visible[form].end(), record.begin(), record.end());
            any = true;
          }
        }
        if (in.model >= 0) seen[std::size_t(in.model)] = 1;
      }
      if (!any) continue;
      // Water is a mirror for the sun; other surfaces shine as their material's gloss says.
      const bool water = key.shader == engine::ShaderKind::Water;
      const float specular = water ? 0.8f : key.gloss * 0.9f;
      const GLuint tex = key.texture ? textures.Get(*key.texture) : 0;
      unsigned features = key.shader == engine::ShaderKind::Unlit ? kUnlit
                          : (specular > 0 ? kSpecular : 0u) | (shadowOn ? kShadowed : 0u);
      if (tex) features |= batch.ground ? kGround : kTextured;
      if (transparent || o.rank == 1) features |= kCuts;
      if (batch.parts) features |= kParts;
      const SurfaceProgram* wanted = Surface(features);
      if (!wanted) continue;
      if (current != wanted) use(*(current = wanted));
      const SurfaceUniforms& su = wanted->u;
      glUniform1f(su.specular, specular);
      glUniform1f(su.shininess, water ? 60.0f : 6.0f + 74.0f * key.gloss * key.gloss);
      glUniform2f(su.fade, key.fadeStart, key.fadeEnd);
      if (batch.ground) glUniform3f(su.dirt, batch.ground->dirt.r, batch.ground->dirt.g, batch.ground->dirt.b);
      glBindTexture(GL_TEXTURE_2D, tex);
      if (key.transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      // Content is wound clockwise seen from the front; a mirroring scale turns that round.
      if (key.doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
      }
      for (std::size_t form = 0; form < formCount; ++form) {
        const std::vector<float>* floats = &visible[form];
        if (floats->empty()) continue;
        GpuMesh& g = meshes->Get(*forms[form]);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo.get());
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats->size() * sizeof(float)), floats->data(), GL_STREAM_DRAW);
        glBindVertexArray(g.vao.get());
        const GLsizei instances = GLsizei(floats->size() / std::size_t(batch.stride()));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, instances);
        ++stats.drawCalls;
        stats.instances += instances;
        stats.triangles += long(instances) * long(g.indexCount / 3);
      }
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }

  // Blob shadows under the animals and trees, then particles: soft billboards with straight alpha.
  void DrawBillboards(const engine::Camera& cam, const glm::mat4& viewProj, const engine::RenderSettings& rs,
                      WorldStats& stats) {
    billboards.clear();
    billboardIndices.clear();
    auto corner = [this](glm::vec3 p, float u, float v, const engine::Color& c) {
      billboards.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    };
    // Two triangles over the corners a, b, c, d (counted from `first`): a b c, a c d.
    auto cell = [this](GLuint first, GLuint a, GLuint b, GLuint c, GLuint d) {
      billboardIndices.insert(billboardIndices.end(), {first + a, first + b, first + c, first + a, first + c, first + d});
    };
    auto quad = [&](const std::array<glm::vec3, 4>& p, const engine::Color& c) {
      const GLuint first = GLuint(billboards.size());
      corner(p[0], 0, 0, c), corner(p[1], 1, 0, c), corner(p[2], 1, 1, c), corner(p[3], 0, 1, c);
      cell(first, 0, 1, 2, 3);
    };
    constexpr int g = kShadowGrid;
    constexpr float step = 1.0f / float(g - 1);
    const glm::vec3 eye = V(cam.transform().position());
    for (const ShadowBlob& blob : gather.shadows()) {
      if (!Drawn(cam, blob.layer)) continue;
      // Inside the shadow map's reach the real shadow falls; the blob takes over as it fades.
      float alpha = blob.alpha;
      if (shadowOn) {
        const glm::vec3 middle = (blob.points.front() + blob.points.back()) * 0.5f;
        alpha *= glm::smoothstep(shadowFade.x, shadowFade.y, glm::length(middle - eye));
        if (alpha <= 0.005f) continue;
      }
      const engine::Color dark(0, 0, 0, alpha);
      const GLuint first = GLuint(billboards.size());
      for (int row = 0; row < g; ++row)
        for (int col = 0; col < g; ++col)
          corner(blob.points[std::size_t(row * g + col)], float(col) * step, float(row) * step, dark);
      for (int row = 0; row + 1 < g; ++row)
        for (int col = 0; col + 1 < g; ++col) {
          const GLuint at = GLuint(row * g + col);
          cell(first, at, at + 1, at + GLuint(g) + 1, at + GLuint(g));
        }
      ++stats.shadows;
    }
    struct Run {
      const engine::Texture* texture;
      std::size_t first, count;
    };
    std::vector<Run> runs;
    runs.push_back({nullptr, 0, billboardIndices.size()});
    // Emitters by texture, so each texture is one draw.
    std::vector<ParticleSource> sources;
    for (const ParticleSource& s : gather.particles())
      if (Drawn(cam, s.layer)) sources.push_back(s);
    auto textureOf = [](const ParticleSource& s) {
      return s.emitter->material ? s.emitter->material->texture : nullptr;
    };
    std::stable_sort(sources.begin(), sources.end(),
                     [&](const ParticleSource& a, const ParticleSource& b) { return textureOf(a) < textureOf(b); });
    const glm::vec3 right = V(cam.transform().right()), up = V(cam.transform().up());
    for (const ParticleSource& s : sources) {
      const engine::Texture* texture = textureOf(s);
      // The shadows keep a run of their own.
      if (runs.size() == 1 || runs.back().texture != texture) runs.push_back({texture, billboardIndices.size(), 0});
      const engine::Color tint = s.emitter->material ? s.emitter->material->color : engine::Color::white();
      for (const engine::Particle& pt : s.emitter->particles()) {
        const glm::vec3 c = V(pt.position), ax = right * (pt.size * 0.5f), ay = up * (pt.size * 0.5f);
        quad({c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay}, pt.color * tint);
        ++stats.particles;
      }
      runs.back().count = billboardIndices.size() - runs.back().first;
    }
    if (billboards.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(particle.get());
    glUniformMatrix4fv(particleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(particleTex, 0);
    glUniform3fv(particleFogColor, 1, glm::value_ptr(C3(rs.fogColor)));
    glUniform1f(particleFogDensity, rs.fogDensity);
    glUniform3fv(particleCameraPos, 1, glm::value_ptr(V(cam.transform().position())));
    glBindVertexArray(particleVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboards.size() * sizeof(ParticleVertex)), billboards.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(billboardIndices.size() * sizeof(GLuint)), billboardIndices.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : runs) {
      if (run.count == 0) continue;
      // The first run is the shadows: they thin out in the fog and hug the ground without fighting it.
      const bool shadows = &run == &runs.front();
      glUniform1i(particleFogMode, !rs.fog ? 0 : shadows ? 2 : 1);
      if (shadows) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
      } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
      }
      const GLuint tex = run.texture ? textures.Get(*run.texture) : 0;
      glUniform1i(particleUseTexture, tex ? 1 : 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex);
      glDrawElements(GL_TRIANGLES, GLsizei(run.count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(run.first * sizeof(GLuint)));
      ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // A camera's place on the picture and its world-to-clip matrix; sets the viewport and scissor.
  glm::mat4 Aim(const engine::Camera& cam, int width, int height) {
    const int vx = int(cam.rect.x * float(width)), vy = int(cam.rect.y * float(height));
    const int vw = std::max(1, int(cam.rect.width * float(width))), vh = std::max(1, int(cam.rect.height * float(height)));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    return ViewProjection(cam, float(vw) / float(vh), cam.farClipPlane);
  }

  void Clear(const engine::Camera& cam) {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    switch (cam.clearFlags) {
      case engine::CameraClearFlags::SolidColor:
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::Skybox:  // the sky covers every pixel
      case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::Nothing:
        break;
    }
  }

  // The solid surfaces, then the sky in the pixels they left.
  void DrawSolid(const engine::Camera& cam, const glm::mat4& viewProj, const engine::RenderSettings& rs,
                 const SceneLights& lights, WorldStats& stats) {
    DrawSurfaces(cam, viewProj, rs, lights, false, stats);
    if (cam.clearFlags == engine::CameraClearFlags::Skybox) DrawSky(viewProj, rs, lights, stats);
  }

  // What blends over the solid picture: see-through surfaces, blob shadows, particles, glare.
  void DrawBlended(const engine::Camera& cam, const glm::mat4& viewProj, int width, int height,
                   const engine::RenderSettings& rs, const SceneLights& lights, bool underOverlay, WorldStats& stats) {
    DrawSurfaces(cam, viewProj, rs, lights, true, stats);
    DrawBillboards(cam, viewProj, rs, stats);
    // The glare belongs to the view of the land (a camera with a sky), not to the rifle over it.
    if (cam.clearFlags == engine::CameraClearFlags::Skybox) {
      const int vw = std::max(1, int(cam.rect.width * float(width))), vh = std::max(1, int(cam.rect.height * float(height)));
      const float aspect = float(vw) / float(vh);
      DrawGlare(cam, viewProj, rs, lights, aspect, underOverlay, stats);
    }
  }

  void DrawCamera(const engine::Camera& cam, int width, int height, const engine::RenderSettings& rs,
                  const SceneLights& lights, WorldStats& stats) {
    const glm::mat4 viewProj = Aim(cam, width, height);
    Clear(cam);
    DrawSolid(cam, viewProj, rs, lights, stats);
    DrawBlended(cam, viewProj, width, height, rs, lights, false, stats);
    glDisable(GL_SCISSOR_TEST);
  }

  // A camera and the one laid over it (the rifle over the view), the overlay's solid surfaces
  // first in the front sliver of the depth range: the land hidden behind the rifle then fails
  // the depth test before it is shaded. The picture is the one the two cameras draw in turn.
  void DrawWithOverlay(const engine::Camera& cam, const engine::Camera& over, int width, int height,
                       const engine::RenderSettings& rs, const SceneLights& lights, WorldStats& stats) {
    glm::mat4 viewProj = Aim(cam, width, height);
    Clear(cam);
    const glm::mat4 overViewProj = Aim(over, width, height);
    glDepthRange(0.0, kOverlayDepth);
    DrawSolid(over, overViewProj, rs, lights, stats);
    viewProj = Aim(cam, width, height);
    glDepthRange(kOverlayDepth, 1.0);
    DrawSolid(cam, viewProj, rs, lights, stats);
    DrawBlended(cam, viewProj, width, height, rs, lights, true, stats);
    Aim(over, width, height);
    glDepthRange(0.0, kOverlayDepth);
    DrawBlended(over, overViewProj, width, height, rs, lights, false, stats);
    glDepthRange(0.0, 1.0);
    glDisable(GL_SCISSOR_TEST);
  }

  // The sun's depth over the land round the view, when the sun casts shadows and the distance
  // is more than nothing; otherwise every surface is lit as before and blobs stand in.
  void DrawSunShadow(const std::vector<engine::Camera*>& cameras, int width, int height, const engine::RenderSettings& rs,
                     const SceneLights& lights, WorldStats& stats) {
    shadowOn = false;
    const engine::Camera* view = ShadowedView(cameras);
    if (!view || !lights.sunShadows || glm::length(lights.sunColor) < 1e-4f || rs.shadowDistance <= 0) return;
    const float w = std::max(1.0f, view->rect.width * float(width)), h = std::max(1.0f, view->rect.height * float(height));
    const engine::Transform& t = view->transform();
    const float distance = rs.shadowDistance * std::clamp(Farther(*view), 1.0f, 4.0f);
    const engine::SunShadowBox box = engine::FitSunShadow(
        {t.position(), t.rotation(), view->fieldOfView, w / h, view->nearClipPlane},
        {lights.sunDir.x, lights.sunDir.y, lights.sunDir.z}, distance, std::clamp(rs.shadowResolution, 64, 4096));
    // Only casters whose shade can fall inside the shadowed part of the view are drawn.
    const Frustum shaded = Frustum::FromViewProjection(
        ViewProjection(*view, w / h, std::max(distance, view->nearClipPlane + 0.01f)));
    shadowOn = shadowMap.Draw(box, shaded, gather.batches(), view->cullingMask, *meshes, instanceVbo.get(), stats);
    shadowFade = {distance * 0.8f, distance};
    shadowTexel = box.texel();
  }

  // Every model of parts' matrices for this frame, where the shadow map and every camera read them.
  void BindParts() {
    const std::vector<float>& matrices = gather.partMatrices();
    if (!matrices.empty()) {
      glBindBuffer(GL_TEXTURE_BUFFER, partsBuffer.get());
      glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(matrices.size() * sizeof(float)), matrices.data(), GL_STREAM_DRAW);
      glBindBuffer(GL_TEXTURE_BUFFER, 0);
    }
    glActiveTexture(GL_TEXTURE0 + kPartsUnit);
    glBindTexture(GL_TEXTURE_BUFFER, matrices.empty() ? 0 : partsTexture.get());
    glActiveTexture(GL_TEXTURE0);
  }

  // Models none of whose parts any camera drew stand still (when their culling asks for it).
  void ReportVisibility(engine::Engine& engine, bool anyCamera) {
    const std::vector<engine::Animation*>& models = gather.models();
    int unseen = 0;
    for (std::size_t i = 0; i < models.size(); ++i) {
      const bool drawn = !anyCamera || seen[i];
      models[i]->SetRendererVisible(drawn);
      unseen += !drawn;
    }
    // Models that lost every drawn part since (renderers switched off) animate again.
    if (unseenModels > 0) {
      for (engine::Animation* a : engine.FindObjectsOfType<engine::Animation>())
        if (!a->rendererVisible() && std::find(models.begin(), models.end(), a) == models.end())
          a->SetRendererVisible(true);
    }
    unseenModels = unseen;
  }
};

WorldRenderer::WorldRenderer(TextureCache& textures) : impl_(std::make_unique<Impl>(textures)) {
  if (!impl_->Build()) LOG_ERROR("RENDER: the world shaders could not be built; the world will not be drawn");
}

WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::ok() const { return impl_->built; }

bool WorldRenderer::Render(engine::Engine& engine, int width, int height, bool overScreens) {
  if (!overScreens) stats_ = {};
  if (!ok()) return false;
  Impl& I = *impl_;
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  std::erase_if(cameras, [&](const engine::Camera* c) { return c->drawOverScreens != overScreens; });
  // The cameras over the screens draw on the picture as it stands; the pass below them reports
  // what was seen, and only it.
  if (overScreens && cameras.empty()) return false;
  const SceneLights lights = FindLights(engine);
  const bool sunUp = glm::length(lights.sunColor) > 1e-4f;
  I.gather.Collect(engine, sunUp ? lights.sunDir : glm::vec3(0, -1, 0));
  I.seen.assign(I.gather.models().size(), 0);
  if (cameras.empty()) {
    I.ReportVisibility(engine, false);
    return false;
  }
  const engine::RenderSettings& rs = engine.renderSettings();
  I.time = float(engine.unscaledTime());
  I.BindParts();
  if (!overScreens) I.DrawSunShadow(cameras, width, height, rs, lights, stats_);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  if (overScreens) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    // A defined picture where no camera draws: black, as a phone shows it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  const engine::ImageEffect* open = nullptr;  // the effect whose offscreen picture is being drawn
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const engine::Camera& cam = *cameras[i];
    ++stats_.cameras;
    const engine::ImageEffect* effect = FirstEffect(cam);
    if (effect && !(open && JoinsEffect(cam, open))) {
      // Copy the screen in only when this camera leaves some of the picture below it.
      open = I.effects.Begin(width, height, !(ClearsColour(cam) && FullScreen(cam))) ? effect : nullptr;
      if (!open) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (!effect) {
      open = nullptr;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (i + 1 < cameras.size() && Overlays(*cameras[i + 1], cam)) {
      I.DrawWithOverlay(cam, *cameras[i + 1], width, height, rs, lights, stats_);
      ++stats_.cameras;
      ++i;
    } else {
      I.DrawCamera(cam, width, height, rs, lights, stats_);
    }
    if (open) {
      const engine::ImageEffect* own = effect ? effect : open;
      if (i + 1 < cameras.size() && JoinsEffect(*cameras[i + 1], own)) continue;
      const int viewport[4] = {int(cam.rect.x * float(width)), int(cam.rect.y * float(height)),
                               std::max(1, int(cam.rect.width * float(width))),
                               std::max(1, int(cam.rect.height * float(height)))};
      I.effects.Apply(*own, float(engine.unscaledTime()), viewport);
      ++stats_.drawCalls;
      ++stats_.effects;
      open = nullptr;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0 + kPartsUnit);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glViewport(0, 0, width, height);
  if (overScreens) return true;
  I.ReportVisibility(engine, true);
  I.meshes->EndFrame();
  return true;
}

}  // namespace device
