#include "content/GroundCoverModels.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/MeshCache.h"
#include "content/Noise.h"
#include "content/Primitives.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

struct BladeColours {
  Color base, tip;
};

// One blade: a bent sliver leaning out from the tuft's middle, dark at the root, made of two
// faces back to back whose normals lean up, so a blade takes the light like the ground it grows from.
// `coarse`: the stand-in for a tuft seen from a few metres off, each face a single triangle from
// the root to the tip (the same blades, from the same draws).
void Blade(MeshBuilder& m, Rng& rng, float height, const BladeColours& c, bool coarse) {
  const float h = height * rng.Range(0.6f, 1.1f), w = rng.Range(0.018f, 0.03f);
  const float bend = rng.Range(0.05f, 0.25f) * h;
  const float yaw = rng.Range(0.0f, 6.2831853f);
  const Vector3 side{std::cos(yaw), 0, std::sin(yaw)}, out{-side.z, 0, side.x};
  const Vector3 root{rng.Range(-0.08f, 0.08f), -0.03f, rng.Range(-0.08f, 0.08f)};
  const Vector3 l = root - side * w, r = root + side * w;
  const Vector3 mid = root + out * (bend * 0.4f) + Vector3{0, h * 0.55f, 0};
  const Vector3 tip = root + out * bend + Vector3{0, h, 0};
  const Color middle = Mix(c.base, c.tip, 0.6f);
  for (float face : {1.0f, -1.0f}) {
    const Vector3 normal = (out * (0.4f * face) + Vector3{0, 1, 0}).normalized();
    if (coarse)
      m.Sliver({l, r, tip}, normal, {c.base, c.base, c.tip});
    else
      m.Sliver({l, r, mid + side * (w * 0.6f), tip, mid - side * (w * 0.6f)}, normal, {c.base, c.base, middle, c.tip, middle});
  }
}

void Tuft(MeshBuilder& m, Rng& rng, int blades, float height, const BladeColours& c, bool coarse) {
  for (int i = 0; i < blades; ++i) Blade(m, rng, height, c, coarse);
}

std::string Name(GroundCover kind, int variant) { return "groundcover/" + std::to_string(int(kind)) + "/" + std::to_string(variant); }

engine::Mesh Make(GroundCover kind, int variant, bool coarse) {
  MeshBuilder m(Name(kind, variant) + (coarse ? "/low" : ""));
  Rng rng(std::uint32_t(int(kind) * 97 + variant * 13 + 5));
  const BladeColours green{{0.22f, 0.34f, 0.10f}, {0.55f, 0.70f, 0.26f}};
  const BladeColours dry{{0.40f, 0.36f, 0.17f}, {0.82f, 0.74f, 0.46f}};
  const BladeColours winter{{0.34f, 0.27f, 0.16f}, {0.66f, 0.56f, 0.38f}};
  switch (kind) {
    case GroundCover::Grass:
      Tuft(m, rng, 12, 0.36f, green, coarse);
      break;
    case GroundCover::DryGrass:
      Tuft(m, rng, 11, 0.42f, dry, coarse);
      break;
    case GroundCover::Flowers: {
      Tuft(m, rng, 5, 0.26f, green, coarse);
      const Color petals[3] = {{0.95f, 0.93f, 0.86f}, {0.96f, 0.80f, 0.18f}, {0.62f, 0.42f, 0.82f}};
      const Color petal = petals[variant % 3];
      for (int i = 0; i < 3; ++i) {
        const Vector3 head{rng.Range(-0.08f, 0.08f), rng.Range(0.22f, 0.32f), rng.Range(-0.08f, 0.08f)};
        // Stems and hearts under a pixel wide a few metres off are left out of the stand-in.
        if (!coarse) {
          m.colour({0.22f, 0.36f, 0.12f});
          m.Limb({head.x * 0.4f, -0.02f, head.z * 0.4f}, head, 0.004f, 0.003f, 3);
        }
        m.colour(petal);
        m.Ellipsoid({0.04f, 0.016f, 0.04f}, Place::At(head), coarse ? 2 : 3, coarse ? 4 : 6);
        if (coarse) continue;
        m.colour({0.9f, 0.7f, 0.15f});
        m.Ellipsoid({0.009f, 0.008f, 0.009f}, Place::At(head + Vector3{0, 0.01f, 0}), 2, 4);
      }
      break;
    }
    case GroundCover::Stones:
      for (int i = 0; i < 3; ++i) {
        const float g = rng.Range(0.38f, 0.52f);
        m.colour({g, g * 0.97f, g * 0.92f});
        const float r = rng.Range(0.04f, 0.11f);
        // Far off a stone's facets share their corners.
        m.Blob({r, r * 0.6f, r * rng.Range(0.8f, 1.2f)}, 0, 0.25f, rng.Next(), !coarse,
               Place::At({rng.Range(-0.2f, 0.2f), r * 0.15f, rng.Range(-0.2f, 0.2f)}, {0, rng.Range(0.0f, 360.0f), 0}));
      }
      break;
    case GroundCover::WinterStalks:
      Tuft(m, rng, 6, 0.38f, winter, coarse);
      m.colour({0.94f, 0.95f, 0.98f});
      m.Blob({0.12f, 0.05f, 0.1f}, coarse ? 0 : 1, 0.2f, rng.Next(), false, Place::At({0.05f, 0, -0.03f}));
      break;
  }
  return m.Build();
}

}  // namespace

engine::MeshPtr GroundCoverMesh(GroundCover kind, int variant) {
  variant = ((variant % kGroundCoverVariants) + kGroundCoverVariants) % kGroundCoverVariants;
  return CachedMesh(Name(kind, variant), [kind, variant] {
    engine::Mesh mesh = Make(kind, variant, false);
    mesh.lowDetail = std::make_shared<const engine::Mesh>(Make(kind, variant, true));
    mesh.lowDetailDistance = kGroundCoverCoarseFrom;
    return mesh;
  });
}

engine::MaterialPtr GroundCoverMaterial() {
  static const engine::MaterialPtr material = [] {
    auto m = std::make_shared<engine::Material>();
    m->name = "GroundCover";
    m->shader = engine::ShaderKind::Lit;
    m->SetFloat("_FadeStart", kGroundCoverFadeStart);
    m->SetFloat("_FadeEnd", kGroundCoverFadeEnd);
    return m;
  }();
  return material;
}

}  // namespace content
