#include "content/SceneryModels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/MeshCache.h"
#include "content/ModelParts.h"
#include "content/Noise.h"
#include "content/Primitives.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vector3;

namespace {

int Wrap(int v, int n) { return ((v % n) + n) % n; }

const Color kBark{0.33f, 0.24f, 0.16f};
const Color kWood{0.47f, 0.35f, 0.22f};

Color Jitter(Color c, Rng& rng, float amount) { return Scaled(c, 1 - amount + 2 * amount * rng.Unit()); }

// `coarse`: the stand-in for far away, the same tiers round fewer sides.
Mesh Pine(int v, bool snow, bool coarse) {
  MeshBuilder m(std::string("scenery/pine") + std::to_string(v) + (snow ? "s" : "") + (coarse ? "/low" : ""));
  Rng rng(std::uint32_t(101 + v));
  const float H = 9.0f + 2.5f * float(v);
  m.colour(kBark);
  m.Frustum(0.06f * H * 0.4f, 0.03f, H * 0.92f, {}, coarse ? 4 : 7);
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    float base = H * (0.2f + 0.18f * float(i));
    float radius = H * (0.27f - 0.05f * float(i)) * rng.Range(0.9f, 1.1f);
    float height = H * (i == tiers - 1 ? 0.3f : 0.34f);
    Color needles = Jitter({0.15f, 0.34f, 0.18f}, rng, 0.1f);
    m.colour(needles);
    // A cone with a ring half-way up, where the snow line of a winter tree runs.
    const ProfilePoint cone[] = {{0, 0, false, {}}, {radius, 0, true, {}}, {radius * 0.55f, height * 0.45f, false, {}},
                                 {0, height, false, {}}};
    VertexRange tier =
        m.Lathe(cone, Place::At({rng.Range(-0.1f, 0.1f), base, rng.Range(-0.1f, 0.1f)}, {0, rng.Range(0, 40), 0}),
                coarse ? 6 : 9);
    m.Shade(tier, [&](Vector3 p, Vector3 n, Color c) {
      // Darker low and inside the tier, lighter at its tip; snow on the upper faces.
      float lift = std::clamp((p.y - base) / height, 0.0f, 1.0f);
      Color out = Scaled(c, 0.7f + 0.45f * lift);
      if (n.y < -0.5f) out = Scaled(c, 0.45f);
      // Snow lies in patches on the upper part of each tier; the green shows below.
      if (snow && n.y > 0.25f && lift > 0.4f) out = Mix(out, {0.95f, 0.96f, 0.99f}, 0.9f);
      return out;
    });
  }
  return m.Build();
}

// `coarse`: the stand-in for far away: the same crowns with smooth faces that share their
// corners (a quarter of the vertices), on fewer-sided wood.
Mesh Broadleaf(int v, bool coarse) {
  MeshBuilder m("scenery/broadleaf" + std::to_string(v) + (coarse ? "/low" : ""));
  Rng rng(std::uint32_t(211 + v));
  const float H = 7.0f + 1.5f * float(v);
  m.colour(kBark);
  m.Frustum(0.35f, 0.16f, H * 0.6f, {}, coarse ? 5 : 7);
  for (int b = 0; b < 2; ++b) {
    float yaw = float(b) * 160.0f + rng.Range(0, 40);
    m.Frustum(0.12f, 0.05f, H * 0.3f, Place::At({0, H * 0.42f, 0}, {0, yaw, 40}), coarse ? 3 : 5);
  }
  const int blobs = 3 + v % 2;
  for (int i = 0; i < blobs; ++i) {
    float a = 2 * engine::Mathf::PI * float(i) / float(blobs) + rng.Range(0, 1);
    float r = H * rng.Range(0.2f, 0.26f);
    Vector3 at{std::cos(a) * H * 0.14f, H * rng.Range(0.66f, 0.78f), std::sin(a) * H * 0.14f};
    if (i == 0) at = {0, H * 0.8f, 0};
    m.colour(Jitter({0.2f, 0.4f, 0.14f}, rng, 0.12f));
    VertexRange crown = m.Blob({r, r * 0.85f, r}, 1, 0.18f, std::uint32_t(300 + 17 * v + i), !coarse, Place::At(at));
    m.Shade(crown, [](Vector3, Vector3 n, Color c) { return Scaled(c, 0.7f + 0.35f * (0.5f + 0.5f * n.y)); });
  }
  return m.Build();
}

Mesh Bush(int v, bool coarse) {
  MeshBuilder m("scenery/bush" + std::to_string(v) + (coarse ? "/low" : ""));
  Rng rng(std::uint32_t(401 + v));
  for (int i = 0; i < 2; ++i) {
    float r = rng.Range(0.45f, 0.7f) * (1 + 0.2f * float(v));
    m.colour(Jitter({0.17f, 0.33f, 0.12f}, rng, 0.12f));
    VertexRange b = m.Blob({r, r * 0.75f, r}, 1, 0.22f, std::uint32_t(500 + 7 * v + i), !coarse,
                           Place::At({rng.Range(-0.4f, 0.4f), r * 0.55f, rng.Range(-0.4f, 0.4f)}));
    m.Shade(b, [](Vector3, Vector3 n, Color c) { return Scaled(c, 0.7f + 0.35f * (0.5f + 0.5f * n.y)); });
  }
  return m.Build();
}

Mesh Rock(int v) {
  MeshBuilder m("scenery/rock" + std::to_string(v));
  Rng rng(std::uint32_t(601 + v));
  const float size = 0.6f + 0.5f * float(v);
  Vector3 radii{size * rng.Range(0.9f, 1.3f), size * rng.Range(0.5f, 0.8f), size * rng.Range(0.8f, 1.1f)};
  m.colour(Jitter({0.46f, 0.45f, 0.43f}, rng, 0.08f));
  // Sunk a little into the ground so it never floats on a slope.
  VertexRange rock = m.Blob(radii, 1, 0.3f, std::uint32_t(700 + v), true, Place::At({0, radii.y * 0.55f, 0}, {0, rng.Range(0, 90), 0}));
  m.Shade(rock, [](Vector3, Vector3 n, Color c) {
    return n.y > 0.7f ? Mix(c, {0.3f, 0.38f, 0.2f}, 0.5f) : Scaled(c, 0.85f + 0.2f * n.y);  // moss on top
  });
  return m.Build();
}

// A plank or post between two points.
void Beam(MeshBuilder& m, Vector3 a, Vector3 b, float w, float d) {
  Vector3 mid = (a + b) * 0.5f, axis = b - a;
  engine::Quaternion rot = engine::Quaternion::FromToRotation(Vector3::up(), axis.normalized());
  m.Box({w, axis.magnitude(), d}, Place{mid, rot, Vector3::one()});
}

Mesh Stand() {
  MeshBuilder m("scenery/stand");
  Rng rng(77);
  const float floor = kHuntingStandFloor, half = 0.8f, splay = 0.25f;
  auto wood = [&] { m.colour(Jitter(kWood, rng, 0.1f)); };
  // Legs splay outwards for a steady footing.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      wood();
      Beam(m, {sx * (half + splay), 0, sz * (half + splay)}, {sx * half, floor + 1.0f, sz * half}, 0.12f, 0.12f);
    }
  // Cross braces on the four sides.
  for (int side = 0; side < 4; ++side) {
    float s = side < 2 ? -1.0f : 1.0f;
    bool alongX = side % 2 == 0;
    wood();
    auto P = [&](float along, float y) {
      float spread = half + splay * (1 - y / (floor + 1.0f));
      return alongX ? Vector3{along * spread, y, s * spread} : Vector3{s * spread, y, along * spread};
    };
    Beam(m, P(-1, 0.3f), P(1, floor - 0.3f), 0.05f, 0.1f);
    Beam(m, P(-1, 1.4f), P(1, 1.4f), 0.05f, 0.1f);
  }
  wood();
  m.Box({2 * half + 0.3f, 0.08f, 2 * half + 0.3f}, Place::At({0, floor - 0.04f, 0}));
  // Waist-high walls on three sides, an open gap by the ladder.
  for (int side = 0; side < 3; ++side) {
    wood();
    float w = 2 * half + 0.3f;
    Place at = side == 0   ? Place::At({0, floor + 0.45f, half + 0.12f})
               : side == 1 ? Place::At({-half - 0.12f, floor + 0.45f, 0}, {0, 90, 0})
                           : Place::At({half + 0.12f, floor + 0.45f, 0}, {0, 90, 0});
    m.Box({w, 0.9f, 0.04f}, at);
  }
  wood();
  m.Box({2 * half + 0.3f, 0.06f, 0.08f}, Place::At({0, floor + 1.0f, -half - 0.1f}));
  // Open to the sky: nothing rises above the rails, so a hunter looking up for birds sees sky.
  // The ladder up the open side.
  const Vector3 foot{0, 0, -half - 1.3f}, top{0, floor, -half - 0.1f};
  for (float sx : {-0.25f, 0.25f}) {
    wood();
    Beam(m, foot + Vector3{sx, 0, 0}, top + Vector3{sx, 0.9f, 0.08f}, 0.07f, 0.07f);
  }
  for (int r = 1; r <= 10; ++r) {
    float t = float(r) / 10.5f;
    Vector3 p = Vector3::Lerp(foot, top + Vector3{0, 0.9f, 0.08f}, t * (floor / (floor + 0.9f)));
    wood();
    m.Box({0.5f, 0.04f, 0.06f}, Place::At(p));
  }
  return m.Build();
}

Mesh Fence() {
  MeshBuilder m("scenery/fence");
  Rng rng(91);
  for (float x : {0.0f, kFenceSectionLength}) {
    m.colour(Jitter(kWood, rng, 0.1f));
    m.Box({0.12f, 1.3f, 0.12f}, Place::At({x, 0.55f, 0}));
  }
  for (float y : {0.45f, 0.95f}) {
    m.colour(Jitter(kWood, rng, 0.12f));
    m.Box({kFenceSectionLength + 0.1f, 0.1f, 0.04f}, Place::At({kFenceSectionLength * 0.5f, y, 0.07f}));
  }
  return m.Build();
}

// The model with its coarse stand-in, built by the same code, for beyond kSceneryCoarseFrom.
template <class Make>
Mesh WithStandIn(const Make& make) {
  Mesh mesh = make(false);
  mesh.lowDetail = std::make_shared<const Mesh>(make(true));
  mesh.lowDetailDistance = kSceneryCoarseFrom;
  return mesh;
}

}  // namespace

MeshPtr PineTreeMesh(int variant, bool snow) {
  int v = Wrap(variant, kPineVariants);
  return CachedMesh(std::string("scenery/pine") + std::to_string(v) + (snow ? "s" : ""),
                    [v, snow] { return WithStandIn([=](bool coarse) { return Pine(v, snow, coarse); }); });
}
MeshPtr BroadleafTreeMesh(int variant) {
  int v = Wrap(variant, kBroadleafVariants);
  return CachedMesh("scenery/broadleaf" + std::to_string(v),
                    [v] { return WithStandIn([=](bool coarse) { return Broadleaf(v, coarse); }); });
}
MeshPtr BushMesh(int variant) {
  int v = Wrap(variant, kBushVariants);
  return CachedMesh("scenery/bush" + std::to_string(v),
                    [v] { return WithStandIn([=](bool coarse) { return Bush(v, coarse); }); });
}
MeshPtr RockMesh(int variant) {
  int v = Wrap(variant, kRockVariants);
  return CachedMesh("scenery/rock" + std::to_string(v), [v] { return Rock(v); });
}
MeshPtr HuntingStandMesh() { return CachedMesh("scenery/stand", [] { return Stand(); }); }
MeshPtr FenceSectionMesh() { return CachedMesh("scenery/fence", [] { return Fence(); }); }

MeshPtr WaterMesh(float width, float length) {
  width = std::max(width, 0.1f);
  length = std::max(length, 0.1f);
  // Cells of about 8 m give the water shader vertices to ripple without costing much.
  int cx = std::clamp(int(width / 8.0f), 1, 32), cz = std::clamp(int(length / 8.0f), 1, 32);
  std::string key = "scenery/water" + std::to_string(int(width * 100)) + "x" + std::to_string(int(length * 100));
  return CachedMesh(key, [=] {
    MeshBuilder m(key);
    m.colour(Color::white());
    m.Grid({width, length}, cx, cz);
    return m.Build();
  });
}

void BuildPineTree(engine::GameObject& o, int variant, bool snow) { AttachMesh(o, PineTreeMesh(variant, snow)); }
void BuildBroadleafTree(engine::GameObject& o, int variant) { AttachMesh(o, BroadleafTreeMesh(variant)); }
void BuildBush(engine::GameObject& o, int variant) { AttachMesh(o, BushMesh(variant)); }
void BuildRock(engine::GameObject& o, int variant) { AttachMesh(o, RockMesh(variant)); }
void BuildHuntingStand(engine::GameObject& o) { AttachMesh(o, HuntingStandMesh()); }
void BuildFenceSection(engine::GameObject& o) { AttachMesh(o, FenceSectionMesh()); }
void BuildWater(engine::GameObject& o, float width, float length) {
  AttachMesh(o, WaterMesh(width, length), false, WaterMaterial());
}

}  // namespace content
