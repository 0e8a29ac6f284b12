/*
 * Collects what a frame has to draw from the engine's enabled components and sorts meshes into
 * batches that share a mesh and material state, each instance with a world box. Collect is the
 * entry: it empties the per-frame lists, then adds mesh renderers, parts, placed instances,
 * terrains and particles. World matrices and model numbers hold for one Collect. Laid shadows,
 * placed blocks and terrain meshes outlive it, stored beside the inputs they were made from and
 * remade when one differs; those a Collect does not touch are erased.
 */
#include "device/WorldGather.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <unordered_set>

#include "device/WorldTerrainMesh.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TerrainRenderer.h"

namespace device {

namespace {

// Birds higher than this above the ground cast nothing worth seeing.
constexpr float kShadowHeight = 6.0f;
constexpr float kShadowAlpha = 0.38f;

glm::vec3 V(engine::Vector3 v) { return {v.x, v.y, v.z}; }

// Moved, turned, then scaled: a transform's or a placement's matrix.
glm::mat4 LocalMatrix(engine::Vector3 p, engine::Quaternion q, engine::Vector3 s) {
  // glm's quaternion constructor takes w first.
  glm::mat4 local = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  // Scaling a column multiplies the rotation by the scale from the right, so a point is stretched
  // along its own axes before it is turned. With s.x = 2 the point (1, 0, 0) lands on twice the
  // turned x axis.
  local[0] *= s.x;
  local[1] *= s.y;
  local[2] *= s.z;
  local[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return local;
}

// One instance's record: model matrix, colour.
void WriteInstance(const glm::mat4& model, const engine::Color& c, float* out) {
  // Twenty floats: the matrix column by column, then the colour. AddPlaced steps through its
  // buffer by kInstanceFloats, which has to match.
  std::copy_n(glm::value_ptr(model), 16, out);
  out[16] = c.r, out[17] = c.g, out[18] = c.b, out[19] = c.a;
}

// A section of a terrain (or its stand-in) made again from the terrain, found by its object: the
// GL holds the only copy. A terrain gone by then gives nothing.
class TerrainSection final : public engine::MeshSource {
 public:
  // Holds the object's id and not a pointer, so it may outlive the terrain and simply find
  // nothing.
  TerrainSection(std::uint64_t object, std::size_t index, bool standIn)
      : object_(object), index_(index), standIn_(standIn) {}
  engine::Mesh Make() const override {
    const engine::GameObject* obj = engine::FrameLoop::exists() ? engine::FrameLoop::current().FindById(object_) : nullptr;
    const engine::Terrain* terrain = obj ? obj->GetComponent<engine::Terrain>() : nullptr;
    if (!terrain) return {};
    // Builds every section to hand back one, and relies on BuildTerrainSections giving them in the
    // same order as when the index was taken.
    std::vector<engine::Mesh> sections = BuildTerrainSections(*terrain, WorldGather::LookOf(*terrain));
    // The terrain or its look may have changed since and now give fewer sections.
    if (index_ >= sections.size()) return {};
    engine::Mesh& section = sections[index_];
    if (!standIn_) return std::move(section);
    return section.lowDetail ? *section.lowDetail : engine::Mesh{};
  }

 private:
  std::uint64_t object_;
  std::size_t index_;
  bool standIn_;
};

}  // namespace

// Climbs to the root by recursion and remembers each matrix on the way, so a hundred children of
// one parent work out the parent once. The cache is keyed by address and does not notice movement;
// Collect must clear it before each frame.
glm::mat4 WorldGather::WorldMatrix(const engine::Transform& t) {
  if (auto it = matrices_.find(&t); it != matrices_.end()) return it->second;
  const glm::mat4 local = LocalMatrix(t.localPosition(), t.localRotation(), t.localScale());
  const glm::mat4 world = t.parent() ? WorldMatrix(*t.parent()) * local : local;
  matrices_.emplace(&t, world);
  return world;
}

// The default look is static so that the reference stays good after the call: Collect stores its
// address in the terrain's batches.
const engine::TerrainRenderer& WorldGather::LookOf(const engine::Terrain& terrain) {
  static const engine::TerrainRenderer kDefaultLook;
  const engine::TerrainRenderer* own = terrain.GetComponent<engine::TerrainRenderer>();
  return own ? *own : kDefaultLook;
}

const WorldGather::TerrainMesh& WorldGather::TerrainMeshFor(const engine::Terrain& terrain,
                                                           const engine::TerrainRenderer& look) {
  const std::uint64_t signature = TerrainLookSignature(look);
  TerrainMesh& tm = terrainMeshes_[terrain.gameObject().id()];
  // Both the terrain's revision and the look's signature must match; a change of either rebuilds
  // all sections. A terrain that gave no sections is tried again each time.
  if (!tm.sections.empty() && tm.revision == terrain.revision() && tm.look == signature) return tm;
  std::vector<engine::Mesh> built = BuildTerrainSections(terrain, look);
  std::vector<std::shared_ptr<engine::Mesh>> sections;
  const std::uint64_t object = terrain.gameObject().id();
  for (std::size_t k = 0; k < built.size(); ++k) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(built[k]));
    mesh->source = std::make_shared<TerrainSection>(object, k, false);
    if (mesh->lowDetail) {
      auto low = std::make_shared<engine::Mesh>(*mesh->lowDetail);
      low->source = std::make_shared<TerrainSection>(object, k, true);
      mesh->lowDetail = std::move(low);
    }
    // The same mesh id with a new version: the device replaces its copy instead of adding one.
    if (tm.sections.size() == built.size()) mesh->id = tm.sections[k]->id, mesh->version = tm.sections[k]->version + 1;
    sections.push_back(std::move(mesh));
  }
  // The old sections are replaced only now, after the loop has read their ids and versions.
  tm = {std::move(sections), terrain.revision(), signature};
  return tm;
}

DrawBatch& WorldGather::BatchFor(const engine::Mesh& mesh, const engine::Material* material,
                                 engine::ShaderKind fallback, bool mirrored, const engine::Texture* texture) {
  BatchKey key;
  if (material) {
    // Nothing changes a material while the frame is gathered: its part of the key is read once per
    // run of renderers that share it (every patch of ground cover).
    if (material != keyed_) {
      // The material is recognised by address alone, so Collect resets keyed_ to null each frame;
      // otherwise a material changed between frames could keep its old key.
      keyed_ = material;
      keyedMaterial_ = {};
      keyedMaterial_.shader = material->shader;
      keyedMaterial_.texture = material->texture;
      keyedMaterial_.transparent = material->transparent;
      keyedMaterial_.doubleSided = material->doubleSided;
      keyedMaterial_.gloss = std::clamp(material->GetFloat("_Glossiness", 0), 0.0f, 1.0f);
      keyedMaterial_.fadeStart = material->GetFloat("_FadeStart", 0);
      keyedMaterial_.fadeEnd = material->GetFloat("_FadeEnd", 0);
    }
    key = keyedMaterial_;
  } else {
    // Without a material the key has just the caller's shader and texture, its other material
    // fields staying at their defaults.
    key.shader = fallback;
    key.texture = texture;
  }
  key.mesh = mesh.id;
  // A mirrored model reverses the winding of its triangles, so it cannot share a draw, and its one
  // face culling state, with unmirrored ones.
  key.mirrored = mirrored;
  DrawBatch& batch = batches_[key];
  // Set on every call because a batch can outlive its mesh object: a rebuilt terrain section keeps
  // its id, and so its key, but lives at a new address.
  batch.mesh = &mesh;
  return batch;
}

DrawBatch& WorldGather::Add(const engine::Mesh& mesh, const engine::Material* material, engine::ShaderKind fallback,
                            const glm::mat4& model, int layer, int owner, const engine::Texture* texture) {
  const glm::mat3 linear(model);
  // A negative determinant means mirrored. Scale (-1, 1, 1) gives -1 and counts; (-1, -1, 1) gives
  // 1, which is only a half turn.
  DrawBatch& batch = BatchFor(mesh, material, fallback, glm::determinant(linear) < 0, texture);
  DrawInstance& in = batch.instances.emplace_back();
  const engine::Color c = material ? material->color : engine::Color::white();
  WriteInstance(model, c, in.gpu.data());
  in.box = BoundsInWorld(mesh, model);
  in.layer = layer;
  in.model = owner;
  return batch;
}

// Adds all placements as a single instance with one box around them, reusing the block of earlier
// frames while nothing in it changed. Needs a mesh and at least one placement, which Collect
// checks; with none the box would be left inside out.
void WorldGather::AddPlaced(const engine::MeshInstances& placed) {
  const engine::Mesh& mesh = *placed.mesh;
  const engine::Material* material = placed.material.get();
  const glm::mat4 world = WorldMatrix(placed.transform());
  const engine::Color colour = material ? material->color : engine::Color::white();
  PlacedBlock& block = placed_[&placed];
  block.live = true;
  // The colour is compared as well because it is written into each record; a tint changed on the
  // material would not show otherwise.
  if (block.revision != placed.revision() || block.mesh != &mesh || block.world != world || block.colour != colour) {
    // The whole block is replaced, so the live mark set above is given again as the last value;
    // without it Collect would erase the block this frame.
    block = {placed.revision(), &mesh, world, colour, {}, {}, {}, true};
    block.floats.resize(placed.placements().size() * std::size_t(kInstanceFloats));
    block.boxes.reserve(placed.placements().size());
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    float* out = block.floats.data();
    for (const engine::MeshPlacement& p : placed.placements()) {
      const glm::mat4 model = world * LocalMatrix(p.position, p.rotation, engine::Vector3::one() * p.scale);
      WriteInstance(model, colour, out);
      out += kInstanceFloats;
      const WorldBox& box = block.boxes.emplace_back(BoundsInWorld(mesh, model));
      lo = glm::min(lo, box.center - box.extents);
      hi = glm::max(hi, box.center + box.extents);
    }
    block.box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  // One mirrored flag serves the whole block and comes from the component's own matrix, not from
  // the placements' scales.
  DrawBatch& batch = BatchFor(mesh, material, engine::ShaderKind::Lit, glm::determinant(glm::mat3(world)) < 0, nullptr);
  DrawInstance& in = batch.instances.emplace_back();
  in.many = block.floats;
  in.boxes = block.boxes;
  in.box = block.box;
  in.layer = placed.gameObject().layer();
}

// Adds a mesh whose vertices follow several transforms: one matrix per part goes into the shared
// list, and the instance carries the index of its first. The box grows around the visible parts
// only.
void WorldGather::AddParts(const engine::PartsRenderer& renderer, const engine::Terrain* ground, glm::vec3 light) {
  const engine::Mesh& mesh = *renderer.mesh;
  // Counted in matrices, not floats.
  const std::size_t first = partMatrices_.size() / kPartMatrixFloats;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bool any = false;
  glm::mat4 shadowAt(0.0f);
  for (std::size_t i = 0; i < mesh.partBounds.size(); ++i) {
    const engine::Transform* part = i < renderer.parts.size() ? renderer.parts[i].get() : nullptr;
    glm::mat4 m = part && part->gameObject().activeInHierarchy() ? WorldMatrix(*part) : glm::mat4(0.0f);
    // A part gone, switched off or shrunk to nothing: its vertices fall to one point and draw nothing.
    if (std::fabs(glm::determinant(glm::mat3(m))) < 1e-15f) m = glm::mat4(0.0f);
    // Three rows of four floats; the fourth row of such a matrix is known and left out. Hidden
    // parts are written too, so that part i stays at first + i: with first = 10, part 2 is matrix
    // 12.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) partMatrices_.push_back(m[col][row]);
    // The corner element is 1 in a real transform and 0 in the zero matrix, which makes it the
    // mark of a hidden part.
    if (m[3][3] == 0.0f) continue;
    const engine::PartBounds& b = mesh.partBounds[i];
    const WorldBox box = BoundsInWorld(b.min, b.max, m);
    lo = glm::min(lo, box.center - box.extents);
    hi = glm::max(hi, box.center + box.extents);
    any = true;
    // Stays zero when the shadow part is hidden or its number matches no part, and then no shadow
    // is laid below.
    if (int(i) == renderer.shadowPart) shadowAt = m;
  }
  if (!any) {
    // With no part visible the matrices just written are taken back, so the list holds only what
    // an instance points to.
    partMatrices_.resize(first * kPartMatrixFloats);
    return;
  }
  const engine::Material* material = renderer.material.get();
  const glm::mat4 world = WorldMatrix(renderer.transform());
  DrawBatch& batch = BatchFor(mesh, material, engine::ShaderKind::Lit, glm::determinant(glm::mat3(world)) < 0, nullptr);
  batch.parts = true;
  DrawInstance& in = batch.instances.emplace_back();
  const engine::Color c = material ? material->color : engine::Color::white();
  // A parts instance has its own record: colour first, then the matrix index, with no model
  // matrix. The size set below tells it from the usual one.
  in.gpu[0] = c.r, in.gpu[1] = c.g, in.gpu[2] = c.b, in.gpu[3] = c.a;
  in.gpu[4] = float(first);
  in.size = kPartsInstanceFloats;
  in.box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  in.layer = renderer.gameObject().layer();
  in.model = ModelOf(renderer);
  if (ground && shadowAt[3][3] != 0.0f) {
    const engine::PartBounds& b = mesh.partBounds[std::size_t(renderer.shadowPart)];
    AddShadow(&renderer, b, shadowAt, *ground, in.layer, in.model, light);
  }
}

// Numbers the animated models in the order they are met: the first gets 0 and further renderers
// under the same Animation get 0 again. The number is the animation's place in models_, so both
// containers have to be cleared together. -1 means no animation above the renderer.
int WorldGather::ModelOf(const engine::Component& renderer) {
  engine::Animation* animation = renderer.gameObject().GetComponentInParent<engine::Animation>();
  if (!animation) return -1;
  auto [it, added] = modelIndex_.emplace(animation, int(models_.size()));
  if (added) models_.push_back(animation);
  return it->second;
}

// Lays a caster's blob again only when its bounds, matrix, light or ground changed, since each
// laying samples the terrain at every grid point. That a caster is too high for a shadow is
// remembered too.
void WorldGather::AddShadow(const void* caster, const engine::PartBounds& bounds, const glm::mat4& model,
                            const engine::Terrain& ground, int layer, int owner, glm::vec3 light) {
  const glm::vec3 lo = V(bounds.min), hi = V(bounds.max), groundAt = V(ground.transform().position());
  LaidBlob& laid = laid_[caster];
  laid.live = true;
  if (laid.model != model || laid.lo != lo || laid.hi != hi || laid.light != light || laid.ground != &ground ||
      laid.groundRevision != ground.revision() || laid.groundAt != groundAt) {
    laid.model = model, laid.lo = lo, laid.hi = hi, laid.light = light, laid.groundAt = groundAt;
    laid.ground = &ground;
    laid.groundRevision = ground.revision();
    laid.cast = LayShadow(bounds, model, ground, light, laid.blob);
  }
  if (!laid.cast) return;
  // Layer and model number go on the frame's copy: they are not among the compared inputs, and the
  // model number may differ from frame to frame.
  ShadowBlob& blob = shadows_.emplace_back(laid.blob);
  blob.layer = layer;
  blob.model = owner;
}

bool WorldGather::LayShadow(const engine::PartBounds& bounds, const glm::mat4& model, const engine::Terrain& ground,
                            glm::vec3 light, ShadowBlob& blob) {
  const glm::vec3 lo = V(bounds.min), hi = V(bounds.max);
  const glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
  // The blob follows the body's length and breadth, turned with it on the ground.
  glm::vec3 across = glm::vec3(model[0]) * ((hi.x - lo.x) * 0.5f);
  // Half sizes along the turned x and z axes, flattened below. A body standing on end would shrink
  // to a line, so each has a least length of 0.05 before it is widened.
  glm::vec3 along = glm::vec3(model[2]) * ((hi.z - lo.z) * 0.5f);
  across.y = along.y = 0;
  if (glm::length(across) < 0.05f) across = glm::vec3(0.05f, 0, 0);
  if (glm::length(along) < 0.05f) along = glm::vec3(0, 0, 0.05f);
  across *= 1.5f;
  along *= 1.2f;
  const float groundHeight = ground.SampleHeight({centre.x, centre.y, centre.z});
  const float lift = centre.y - groundHeight;
  // The blob is left unfilled here; the caller must go by the result.
  if (lift > kShadowHeight) return false;
  // The sun throws the shadow away from itself and draws it out the lower it stands.
  const float down = std::max(-light.y, 0.2f);
  // The light vector points the way the light travels, so its flat part already points away from
  // the sun.
  const glm::vec2 sunward = glm::vec2(light.x, light.z);
  const float reach = glm::length(sunward);
  const glm::vec2 away = reach > 1e-4f ? sunward / reach : glm::vec2(0);
  // How far the shadow slides while the light falls by the lift. A lift of 2 under light (0.6,
  // -0.8, 0) moves it 0.6 * 2 / 0.8 = 1.5 along x. A centre below the ground counts as lift 0.
  const glm::vec3 fall = glm::vec3(light.x, 0, light.z) * (std::max(lift, 0.0f) / down);
  // 0 with the sun overhead and at most 1, which doubles the length. With down at 0.8 it is 0.25,
  // so a point 0.4 ahead of the centre moves another 0.1.
  const float stretch = std::min(1.0f / std::max(down, 1e-3f) - 1.0f, 1.0f);
  for (int row = 0; row < kShadowGrid; ++row)
    for (int col = 0; col < kShadowGrid; ++col) {
      // Grid steps become -1 to 1 across the body; a grid 5 wide would give -1, -0.5, 0, 0.5, 1.
      // The grid needs at least two points a side, or this divides by zero.
      const float u = float(col) / float(kShadowGrid - 1) * 2 - 1, v = float(row) / float(kShadowGrid - 1) * 2 - 1;
      glm::vec3 offset = across * u + along * v;
      const float ahead = offset.x * away.x + offset.z * away.y;
      offset += glm::vec3(away.x, 0, away.y) * (ahead * stretch);
      glm::vec3 p = centre + fall + offset;
      // Each point on the ground below it, so the blob lies on slopes instead of cutting into them.
      p.y = ground.SampleHeight({p.x, p.y, p.z}) + 0.03f;
      blob.points[std::size_t(row * kShadowGrid + col)] = p;
    }
  // Full strength up to a lift of 1, then fading: at 4 it is 0.38 * (1 - 3 / 6) = 0.19, and at 6
  // the lower limit holds it at 0.38 * 0.2 = 0.076.
  blob.alpha = kShadowAlpha * std::clamp(1.0f - std::max(lift - 1.0f, 0.0f) / kShadowHeight, 0.2f, 1.0f);
  return true;
}

void WorldGather::Collect(engine::Engine& engine, glm::vec3 light) {
  keyed_ = nullptr;
  // Only the instances go; the entries stay for batches that are used again, and the last step
  // erases those still empty.
  for (auto& [key, batch] : batches_) batch.instances.clear();
  shadows_.clear();
  particles_.clear();
  models_.clear();
  modelIndex_.clear();
  terrains_.clear();
  matrices_.clear();
  // Cleared before the mesh renderers and the parts renderers, since both mark their shadows live
  // again through AddShadow.
  for (auto& [caster, laid] : laid_) laid.live = false;

  const engine::Terrain* ground = engine::Terrain::activeTerrain();
  for (engine::MeshRenderer* r : engine.FindObjectsOfType<engine::MeshRenderer>()) {
    if (!r->enabled() || !r->mesh || r->mesh->empty()) continue;
    const glm::mat4 model = WorldMatrix(r->transform());
    // Shrunk to nothing (a muzzle flash between shots) is not drawn at all.
    if (std::fabs(glm::determinant(glm::mat3(model))) < 1e-15f) continue;
    const int owner = ModelOf(*r);
    Add(*r->mesh, r->material.get(), engine::ShaderKind::Lit, model, r->gameObject().layer(), owner);
    if (r->castShadow && ground)
      AddShadow(r, {r->mesh->boundsMin, r->mesh->boundsMax}, model, *ground, r->gameObject().layer(), owner, light);
  }
  partMatrices_.clear();
  for (engine::PartsRenderer* r : engine.FindObjectsOfType<engine::PartsRenderer>())
    if (r->enabled() && r->mesh && !r->mesh->empty() && !r->mesh->partBounds.empty()) AddParts(*r, ground, light);

  for (auto& [component, block] : placed_) block.live = false;
  for (engine::MeshInstances* m : engine.FindObjectsOfType<engine::MeshInstances>())
    if (m->enabled() && m->mesh && !m->mesh->empty() && !m->placements().empty()) AddPlaced(*m);
  // Drops blocks whose component is gone, switched off or without placements. The keys are
  // addresses, so an entry must not linger after its component.
  std::erase_if(placed_, [](const auto& entry) { return !entry.second.live; });
  std::erase_if(laid_, [](const auto& entry) { return !entry.second.live; });

  std::unordered_set<std::uint64_t> live;
  for (engine::Terrain* t : engine.FindObjectsOfType<engine::Terrain>()) {
    // A terrain needs two samples a side to form a single cell.
    if (!t->enabled() || t->resolution() < 2) continue;
    const engine::TerrainRenderer& look = LookOf(*t);
    // Heights are in the terrain's space from its corner; it neither turns nor scales.
    glm::mat4 m(1.0f);
    m[3] = glm::vec4(V(t->transform().position()), 1.0f);
    for (const std::shared_ptr<engine::Mesh>& section : TerrainMeshFor(*t, look).sections)
      Add(*section, nullptr, engine::ShaderKind::Terrain, m, t->gameObject().layer(), -1, look.detail).ground = &look;
    terrains_.push_back(t);
    live.insert(t->gameObject().id());
  }
  // A terrain that was switched off loses its sections too and has them built anew when it
  // returns.
  std::erase_if(terrainMeshes_, [&](const auto& entry) { return !live.count(entry.first); });

  for (engine::ParticleEmitter* e : engine.FindObjectsOfType<engine::ParticleEmitter>())
    if (e->enabled() && e->particleCount() > 0) particles_.push_back({e, e->gameObject().layer()});

  // Batches nobody used for a frame go, so that the map holds only what the scene still shows.
  std::erase_if(batches_, [](const auto& entry) { return entry.second.instances.empty(); });
}

}  // namespace device
