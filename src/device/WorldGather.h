// What the world pass draws this frame, gathered once for every camera: instances of each mesh
// and material (one draw call per batch), blob shadows, particle emitters, and the models whose
// parts are drawn (their animations stand still while no camera sees them).
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "device/WorldCulling.h"
#include "platform/animation/Animation.h"
#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PartsRenderer.h"
#include "platform/physics/Terrain.h"
#include "platform/render/TerrainRenderer.h"

namespace device {

// Per instance: model matrix, colour.
inline constexpr int kInstanceFloats = 16 + 4;
// Per instance of a model of parts: colour, then where its part matrices start (see partMatrices()).
inline constexpr int kPartsInstanceFloats = 4 + 1;
// Per part matrix: the three rows of its 3 x 4 world matrix.
inline constexpr int kPartMatrixFloats = 12;
// The texture unit that holds them (a buffer texture) while the world is drawn.
inline constexpr int kPartsUnit = 3;

struct BatchKey {
  std::uint64_t mesh = 0;
  engine::ShaderKind shader = engine::ShaderKind::Lit;
  const engine::Texture* texture = nullptr;
  bool transparent = false;
  bool doubleSided = false;
  bool mirrored = false;  // a negative scale turns the winding round
  float gloss = 0;        // the material's "_Glossiness": 0 matte (cloth, rubber) to 1 polished metal
  float fadeStart = 0, fadeEnd = 0;  // the material's "_FadeStart", "_FadeEnd": gone with distance
  auto tie() const { return std::tie(transparent, mesh, shader, texture, doubleSided, mirrored, gloss, fadeStart, fadeEnd); }
  bool operator<(const BatchKey& o) const { return tie() < o.tie(); }
};

struct DrawInstance {
  std::array<float, kInstanceFloats> gpu{};
  int size = kInstanceFloats;  // of `gpu` in use: kPartsInstanceFloats for a model of parts
  // Several instances culled as one (a MeshInstances' places), kInstanceFloats each; empty: `gpu`.
  std::span<const float> many;
  // The world box of each of `many`'s instances, for a view that sees only some of them.
  std::span<const WorldBox> boxes;
  WorldBox box;
  int layer = 0;
  int model = -1;  // index into WorldGather::models(), or -1
  std::span<const float> floats() const {
    return many.empty() ? std::span<const float>(gpu.data(), std::size_t(size)) : many;
  }
};

struct DrawBatch {
  const engine::Mesh* mesh = nullptr;
  const engine::TerrainRenderer* ground = nullptr;  // a terrain's batch: its colours for the ground shader
  bool parts = false;  // models of parts (PartsRenderer): kPartsInstanceFloats an instance
  std::vector<DrawInstance> instances;
  int stride() const { return parts ? kPartsInstanceFloats : kInstanceFloats; }
};

// A soft dark patch laid on the ground as a grid of points, each on the ground below it, so the
// patch follows hollows and humps instead of bridging them.
inline constexpr int kShadowGrid = 4;  // points along each side

struct ShadowBlob {
  std::array<glm::vec3, kShadowGrid * kShadowGrid> points{};  // rows along the body, then across
  float alpha = 0;
  int layer = 0;
  int model = -1;
};

struct ParticleSource {
  const engine::ParticleEmitter* emitter = nullptr;
  int layer = 0;
};

class WorldGather {
 public:
  // `light` is the direction the sunlight travels (straight down where there is no sun): shadows
  // fall along it from the body onto the ground.
  void Collect(engine::Engine& engine, glm::vec3 light = {0, -1, 0});

  std::map<BatchKey, DrawBatch>& batches() { return batches_; }
  const std::vector<ShadowBlob>& shadows() const { return shadows_; }
  const std::vector<ParticleSource>& particles() const { return particles_; }
  // Models with at least one part in a batch this frame.
  const std::vector<engine::Animation*>& models() const { return models_; }
  // The part matrices of this frame's models of parts, kPartMatrixFloats each; an instance of a
  // model names the first of its own.
  const std::vector<float>& partMatrices() const { return partMatrices_; }
  // Terrains drawn this frame (their section meshes are kept while they live).
  const std::vector<const engine::Terrain*>& terrains() const { return terrains_; }

  // How a terrain is coloured: its own renderer's look, or the default one.
  static const engine::TerrainRenderer& LookOf(const engine::Terrain& terrain);
  // The exact world matrix of a transform, through every parent's position, rotation and scale.
  glm::mat4 WorldMatrix(const engine::Transform& t);

 private:
  // A terrain's sections, each culled and drawn on its own.
  struct TerrainMesh {
    std::vector<std::shared_ptr<engine::Mesh>> sections;
    std::uint64_t revision = ~0ull;
    std::uint64_t look = 0;
  };
  const TerrainMesh& TerrainMeshFor(const engine::Terrain& terrain, const engine::TerrainRenderer& look);
  // `texture` is used when there is no material (a terrain's detail).
  DrawBatch& Add(const engine::Mesh& mesh, const engine::Material* material, engine::ShaderKind fallback,
                 const glm::mat4& model, int layer, int owner, const engine::Texture* texture = nullptr);
  DrawBatch& BatchFor(const engine::Mesh& mesh, const engine::Material* material, engine::ShaderKind fallback,
                      bool mirrored, const engine::Texture* texture);
  void AddPlaced(const engine::MeshInstances& placed);
  void AddParts(const engine::PartsRenderer& renderer, const engine::Terrain* ground, glm::vec3 light);
  int ModelOf(const engine::Component& renderer);
  // A blob under a body (`caster`) whose mesh (or part) has the bounds `bounds`, placed by `model`.
  void AddShadow(const void* caster, const engine::PartBounds& bounds, const glm::mat4& model,
                 const engine::Terrain& ground, int layer, int owner, glm::vec3 light);
  // Where the blob's points lie on the ground, or false when the body is too high above it.
  static bool LayShadow(const engine::PartBounds& bounds, const glm::mat4& model, const engine::Terrain& ground,
                        glm::vec3 light, ShadowBlob& blob);

  std::map<BatchKey, DrawBatch> batches_;
  // The last material read into a batch key this frame, and its part of the key.
  const engine::Material* keyed_ = nullptr;
  BatchKey keyedMaterial_;
  std::vector<ShadowBlob> shadows_;
  std::vector<ParticleSource> particles_;
  std::vector<engine::Animation*> models_;
  std::vector<float> partMatrices_;
  std::unordered_map<const engine::Animation*, int> modelIndex_;
  std::vector<const engine::Terrain*> terrains_;
  std::unordered_map<std::uint64_t, TerrainMesh> terrainMeshes_;  // by object id, never reused
  std::unordered_map<const engine::Transform*, glm::mat4> matrices_;
  // The instance records of each MeshInstances, made again only when its places, mesh, colour or
  // object's matrix change.
  struct PlacedBlock {
    std::uint64_t revision = 0;
    const engine::Mesh* mesh = nullptr;
    glm::mat4 world{0};
    engine::Color colour;
    std::vector<float> floats;
    std::vector<WorldBox> boxes;
    WorldBox box;
    bool live = false;
  };
  std::unordered_map<const engine::MeshInstances*, PlacedBlock> placed_;
  // The blob last laid under each caster, laid again only when what it is made from changed: the
  // body's matrix or bounds, the sunlight, or the ground (its heights or its place). Still trees
  // and stands keep theirs; each blob costs 17 height lookups.
  struct LaidBlob {
    glm::mat4 model{0};
    glm::vec3 lo{0}, hi{0}, light{0}, groundAt{0};
    const engine::Terrain* ground = nullptr;
    std::uint64_t groundRevision = 0;
    bool cast = false;  // false: too high above the ground to cast one
    ShadowBlob blob;
    bool live = false;
  };
  std::unordered_map<const void*, LaidBlob> laid_;
};

}  // namespace device
