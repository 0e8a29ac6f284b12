/*
 * Builds the meshes and materials that make a shot visible. Each mesh is described in a lambda
 * handed to CachedMesh under its own "shots/" key, so keys must stay distinct. Materials live in
 * function statics: one for the tracer and one per name for particles, shared by everyone who
 * asks.
 */
#include "content/ShotModels.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "content/MeshCache.h"
#include "content/Primitives.h"

using namespace engine;

namespace content {

MeshPtr TracerMesh() {
  return CachedMesh("shots/tracer", [] {
    MeshBuilder b("tracer");
    // A hot white head fading to orange along the tail.
    b.colour({1.0f, 0.97f, 0.85f, 1});
    b.Ellipsoid({0.03f, 0.03f, 0.12f}, Place::At({0, 0, -0.08f}), 4, 8);
    b.colour({1.0f, 0.75f, 0.35f, 1});
    // The quarter turn lays the tail along Z; it narrows from radius 0.022 to 0.004 over
    // kTracerLength.
    b.Frustum(0.022f, 0.004f, kTracerLength, Place::At({0, 0, -0.1f}, {-90, 0, 0}), 6);
    return b.Build();
  });
}

MaterialPtr TracerMaterial() {
  static const MaterialPtr m = [] {
    auto t = std::make_shared<Material>();
    t->name = "Tracer";
    // Unlit, so the streak glows the same in shade and at dusk.
    t->shader = ShaderKind::Unlit;
    t->color = {1.4f, 1.2f, 0.9f, 1};
    return t;
  }();
  return m;
}

MeshPtr TargetBoardMesh() {
  return CachedMesh("shots/targetboard", [] {
    MeshBuilder b("targetboard");
    const Color wood{0.62f, 0.47f, 0.30f, 1};
    b.colour(wood);
    // Raised by half its height, which puts the foot at y = 0 and the top at y = 1.
    b.Box({kBoardWidth, kBoardHeight, kBoardDepth}, Place::At({0, kBoardHeight / 2, 0}), 0.01f);
    // Rings painted on both faces: white, red, white, red bull's eye.
    const Color paint[] = {{0.95f, 0.94f, 0.90f, 1}, {0.78f, 0.10f, 0.08f, 1}, {0.95f, 0.94f, 0.90f, 1}, {0.78f, 0.10f, 0.08f, 1}};
    // Paired with `paint` by index, largest first. The outer ring's 0.36 leaves 0.04 of bare wood
    // on either side of the 0.8 wide board.
    const float radii[] = {0.36f, 0.27f, 0.18f, 0.08f};
    for (int face = 0; face < 2; ++face) {
      const float z = (face == 0 ? -1.0f : 1.0f) * (kBoardDepth / 2 + 0.002f * 1);
      for (int r = 0; r < 4; ++r) {
        b.colour(paint[r]);
        // Each smaller disc sits 0.002 further out, so it covers the one beneath instead of
        // flickering in the same plane. On the front face z is -0.042, giving -0.044, -0.046,
        // -0.048 and -0.050.
        const float lift = 0.002f * float(r + 1);
        const float at = z + (face == 0 ? -lift : lift);
        // A flat disc: a cylinder a hair thick, its axis along Z.
        b.Frustum(radii[r], radii[r], 0.002f, Place::At({0, kBoardHeight / 2, at - 0.001f}, {90, 0, 0}), 24);
      }
    }
    return b.Build();
  });
}

MeshPtr TargetPlinthMesh() {
  return CachedMesh("shots/targetplinth", [] {
    MeshBuilder b("targetplinth");
    b.colour({0.45f, 0.33f, 0.21f, 1});
    // Lowered by half its height, so the top lies at y = 0, where the board's foot stands.
    b.Box({kPlinthWidth, kPlinthHeight, kPlinthDepth}, Place::At({0, -kPlinthHeight / 2, 0}), 0.02f);
    b.colour({0.36f, 0.26f, 0.16f, 1});
    // Two boards across the top, nailed down.
    b.Box({kPlinthWidth + 0.04f, 0.04f, 0.16f}, Place::At({0, -0.05f, -0.2f}));
    b.Box({kPlinthWidth + 0.04f, 0.04f, 0.16f}, Place::At({0, -0.05f, 0.2f}));
    return b.Build();
  });
}

MaterialPtr ParticleMaterial(std::string_view name) {
  static std::mutex lock;
  static std::map<std::string, MaterialPtr, std::less<>> made;
  // Held across both lookup and insert, so two threads asking for a new name get the same
  // material.
  std::lock_guard<std::mutex> guard(lock);
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto m = std::make_shared<Material>();
  m->name = std::string(name);
  m->shader = ShaderKind::Particle;
  m->transparent = true;
  return made.emplace(std::string(name), m).first->second;
}

}  // namespace content
