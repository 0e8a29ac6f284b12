#include "content/ModelParts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

engine::MaterialPtr Make(std::string name, engine::ShaderKind shader, engine::Color colour, bool transparent) {
  auto m = std::make_shared<engine::Material>();
  m->name = std::move(name);
  m->shader = shader;
  m->color = colour;
  m->transparent = transparent;
  return m;
}

// Appends `part` to `into` as part number `index`.
void Append(engine::Mesh& into, const engine::Mesh& part, std::uint8_t index) {
  // Taken before the insert, since the part's indices count from its own first vertex: after a
  // part of 24 vertices, the next part's index 0 is written as 24.
  const auto base = std::uint32_t(into.vertices.size());
  into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
  into.vertexParts.insert(into.vertexParts.end(), part.vertices.size(), index);
  for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
  // Added even for an empty part, so that entry `index` stays the bounds of that part as long as
  // parts are appended in order from 0.
  into.partBounds.push_back({part.boundsMin, part.boundsMax});
}

}  // namespace

engine::Mesh MergedParts(std::string name, std::span<const engine::Mesh> parts) {
  // A vertex names its part in a byte.
  constexpr std::size_t kMostParts = 256;
  // Part 256 would wrap to 0 in the byte and its vertices would pass for the first part's.
  if (parts.size() > kMostParts) {
    LOG_ERROR("CONTENT: model '{}' has {} parts; only the first {} are drawn", name, parts.size(), kMostParts);
    parts = parts.first(kMostParts);
  }
  // Level by level down the parts' chains of stand-ins; a part with fewer keeps its coarsest.
  std::vector<const engine::Mesh*> level;
  for (const engine::Mesh& part : parts) level.push_back(&part);
  std::vector<engine::Mesh> levels;
  for (bool more = true; more;) {
    engine::Mesh& merged = levels.emplace_back();
    merged.name = levels.size() == 1 ? name : name + "/low" + std::to_string(levels.size() - 1);
    more = false;
    merged.closed = true;
    for (std::size_t i = 0; i < level.size(); ++i) {
      // One open part makes the whole level open.
      merged.closed = merged.closed && level[i]->closed;
      Append(merged, *level[i], std::uint8_t(i));
      if (!level[i]->lowDetail) continue;
      more = true;
      // Of parts that switch at 20 and 35 the merged mesh takes at least 35, so none turns coarse
      // sooner than it would alone.
      merged.lowDetailDistance = std::max(merged.lowDetailDistance, level[i]->lowDetailDistance);
    }
    merged.RecalculateBounds();
    // With chains of three forms and one, three levels come out, and the second part's only form
    // is in each of them.
    for (const engine::Mesh*& part : level)
      if (part->lowDetail) part = part->lowDetail.get();
  }
  // Linked coarsest first, each to the next finer.
  while (levels.size() > 1) {
    // The mesh moved out here already holds everything coarser than itself, which is why the
    // linking starts from the back.
    auto coarser = std::make_shared<engine::Mesh>(std::move(levels.back()));
    levels.pop_back();
    levels.back().lowDetail = std::move(coarser);
  }
  // An element of a vector is not moved on return by itself; without the move the whole mesh would
  // be copied.
  return std::move(levels.front());
}

engine::MaterialPtr ModelMaterial() {
  static const engine::MaterialPtr m = Make("Model", engine::ShaderKind::Lit, engine::Color::white(), false);
  return m;
}

engine::MaterialPtr MetalMaterial() {
  // The gloss is set inside the static's initialiser, so it is done once, before any caller can
  // see the material.
  static const engine::MaterialPtr m = [] {
    auto metal = Make("Metal", engine::ShaderKind::Lit, engine::Color::white(), false);
    metal->SetFloat("_Glossiness", 0.62f);
    return metal;
  }();
  return m;
}

engine::MaterialPtr StockMaterial() {
  static const engine::MaterialPtr m = [] {
    auto stock = Make("Stock", engine::ShaderKind::Lit, engine::Color::white(), false);
    stock->SetFloat("_Glossiness", 0.3f);
    return stock;
  }();
  return m;
}

engine::MaterialPtr FlashMaterial() {
  static const engine::MaterialPtr m = [] {
    auto flash = Make("MuzzleFlash", engine::ShaderKind::Unlit, engine::Color::white(), true);
    flash->doubleSided = true;
    return flash;
  }();
  return m;
}

engine::MaterialPtr SmokeMaterial() {
  static const engine::MaterialPtr m = Make("Smoke", engine::ShaderKind::Lit, {1, 1, 1, 0.2f}, true);
  return m;
}

engine::MaterialPtr GlossMaterial() {
  static const engine::MaterialPtr m = Make("Gloss", engine::ShaderKind::Unlit, engine::Color::white(), false);
  return m;
}

engine::MaterialPtr WaterMaterial() {
  static const engine::MaterialPtr m = Make("Water", engine::ShaderKind::Water, {0.18f, 0.36f, 0.42f, 0.75f}, true);
  return m;
}

engine::GameObject& AddPart(engine::GameObject& parent, std::string name, engine::Vector3 localPosition,
                            engine::Vector3 localEuler) {
  engine::GameObject& part = engine::GameObject::Create(std::move(name), &parent.transform());
  part.setLayer(parent.layer());
  part.transform().setLocalPosition(localPosition);
  part.transform().setLocalRotation(engine::Quaternion::Euler(localEuler));
  part.transform().setLocalScale(engine::Vector3::one());
  return part;
}

engine::MeshRenderer& AttachMesh(engine::GameObject& object, engine::MeshPtr mesh, bool castShadow,
                                 engine::MaterialPtr material) {
  auto& r = object.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.material = material ? std::move(material) : ModelMaterial();
  r.castShadow = castShadow;
  return r;
}

}  // namespace content
