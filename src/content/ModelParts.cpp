#include "content/ModelParts.h"

#include <memory>

#include "platform/core/GameObject.h"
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

}  // namespace

engine::MaterialPtr ModelMaterial() {
  static const engine::MaterialPtr m = Make("Model", engine::ShaderKind::Lit, engine::Color::white(), false);
  return m;
}

engine::MaterialPtr MetalMaterial() {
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
