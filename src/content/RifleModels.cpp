#include "content/RifleModels.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/MeshCache.h"
#include "content/ModelParts.h"
#include "content/Primitives.h"
#include "content/RifleAnimations.h"
#include "platform/core/Log.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::array<std::string_view, kRifleCount> kNames{
    "M 24 - Bolt Action",        "Dragunov 2015", "Magnum - Hunter's Edition", "Scar 35 MOD", "Scout SSG 07",
    "Badger - Hunter's Riffle", "AR 25 - Eliminator Edition"};

const Color kBlued{0.13f, 0.13f, 0.15f};
const Color kBlack{0.07f, 0.07f, 0.075f};
const Color kLens{0.14f, 0.22f, 0.36f};
const Color kWalnut{0.42f, 0.24f, 0.11f};
const Color kSteel{0.62f, 0.63f, 0.65f};

using Layout = RifleLayout;

// Keys of the cached meshes.
std::string Key(int n, const char* part) { return "rifle/" + std::to_string(n) + "/" + part; }

// ---------------------------------------------------------------- pieces

// A cone stump along +Z from z0 to z1 at height y.
void Tube(MeshBuilder& m, float z0, float z1, float r0, float r1, float y = 0, float x = 0, int segments = 10) {
  m.Frustum(r0, r1, z1 - z0, Place::At({x, y, z0}, {90, 0, 0}), segments);
}

// A side profile (z forward, y up) given thickness across x.
void Profile(MeshBuilder& m, std::vector<Vector2> zy, float width, float x = 0) {
  m.Extrude(zy, width, Place::At({x, 0, 0}, {0, -90, 0}));
}

struct Scope {
  float y, zCentre, length, tube, objective, eyepiece;
  float x = 0;
  Color colour = kBlack;
  bool bigTurrets = false;
};

void AddScope(MeshBuilder& m, const Scope& s) {
  const float L = s.length;
  std::vector<ProfilePoint> profile{{0, 0, false, {}},
                                    {s.eyepiece, 0, true, {}},
                                    {s.eyepiece, L * 0.12f, false, {}},
                                    {s.tube, L * 0.22f, false, {}},
                                    {s.tube, L * 0.62f, false, {}},
                                    {s.objective, L * 0.8f, false, {}},
                                    {s.objective, L, true, {}},
                                    {0, L, false, {}}};
  const float z0 = s.zCentre - L * 0.5f;
  m.colour(s.colour);
  VertexRange tube = m.Lathe(profile, Place::At({s.x, s.y, z0}, {90, 0, 0}), 14);
  // Glass at both ends catches a blue glint.
  m.Shade(tube, [&](Vector3 p, Vector3 n, Color c) {
    bool end = std::fabs(n.z) > 0.95f && (std::fabs(p.z - z0) < 1e-4f || std::fabs(p.z - (z0 + L)) < 1e-4f);
    float r = std::sqrt((p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y));
    return end && r < std::max(s.eyepiece, s.objective) * 0.85f ? kLens : c;
  });
  // Turrets: elevation on top, windage on the right.
  float turret = s.bigTurrets ? s.tube * 1.1f : s.tube * 0.75f;
  float height = s.bigTurrets ? s.tube * 1.6f : s.tube * 1.1f;
  m.Frustum(turret, turret, s.tube + height, Place::At({s.x, s.y, s.zCentre}), 12);
  m.Frustum(turret, turret, s.tube + height, Place::At({s.x, s.y, s.zCentre}, {0, 0, -90}), 12);
  // Rings and their bases down to the action.
  m.colour(kBlack);
  for (float f : {0.3f, 0.62f}) {
    float z = z0 + L * f;
    m.TorusArc(s.tube + 0.003f, 0.003f, 360, Place::At({s.x, s.y, z}), 14, 6);
    m.Box({0.012f, s.y - 0.02f, 0.014f}, Place::At({s.x, (s.y + 0.02f) * 0.5f, z}));
  }
}

// A picatinny rail: a base with cross ribs.
void Rail(MeshBuilder& m, float z0, float z1, float y, float width) {
  m.colour(kBlack);
  m.Box({width, 0.006f, z1 - z0}, Place::At({0, y, (z0 + z1) * 0.5f}));
  for (float z = z0 + 0.005f; z < z1 - 0.004f; z += 0.01f) m.Box({width * 1.15f, 0.006f, 0.005f}, Place::At({0, y + 0.005f, z}));
}

void TriggerGuard(MeshBuilder& m, float z, float y, Color c) {
  m.colour(c);
  // A ring in the side plane, open at the top where the stock is.
  m.TorusArc(0.028f, 0.004f, 200, Place::At({0, y, z}, {0, 90, 170}), 12, 6);
  m.colour(kBlack);
  m.Box({0.006f, 0.024f, 0.006f}, Place::At({0, y - 0.008f, z + 0.004f}, {-15, 0, 0}));
}

void Bipod(MeshBuilder& m, float z, float y, float reach) {
  m.colour(kBlack);
  m.Box({0.05f, 0.02f, 0.03f}, Place::At({0, y, z}));
  for (float side : {-1.0f, 1.0f}) {
    Vector3 top{side * 0.018f, y - 0.005f, z};
    Vector3 foot{side * 0.1f, y - reach, z + 0.08f};
    m.Limb(top, foot, 0.007f, 0.006f, 6);
    m.Ellipsoid({0.014f, 0.008f, 0.014f}, Place::At(foot), 4, 6);
  }
}

void MuzzleBrake(MeshBuilder& m, float z, float radius, float length) {
  m.colour(kBlack);
  m.Box({radius * 2.6f, radius * 2.0f, length}, Place::At({0, 0, z + length * 0.5f}), radius * 0.3f);
  m.colour({0.02f, 0.02f, 0.02f});
  for (int i = 0; i < 3; ++i)
    m.Box({radius * 2.7f, radius * 1.2f, length * 0.14f}, Place::At({0, 0, z + length * (0.2f + 0.28f * float(i))}));
}

void FlashHider(MeshBuilder& m, float z, float radius, float length) {
  m.colour(kBlack);
  Tube(m, z, z + length, radius, radius * 1.1f, 0, 0, 10);
  m.colour({0.02f, 0.02f, 0.02f});
  for (float angle : {0.0f, 60.0f, 120.0f})
    m.Box({radius * 2.3f, radius * 0.35f, length * 0.6f}, Place::At({0, 0, z + length * 0.55f}, {0, 0, angle}));
}

// A wood or polymer stock: butt, comb, wrist, pistol grip and fore-end in one outline.
std::vector<Vector2> HuntingStock() {
  return {{0.45f, -0.018f}, {-0.1f, -0.018f}, {-0.42f, -0.032f}, {-0.43f, -0.17f}, {-0.2f, -0.1f},
          {-0.1f, -0.1f},   {-0.075f, -0.15f}, {-0.035f, -0.15f}, {-0.015f, -0.075f}, {0.45f, -0.065f}};
}

void Grain(MeshBuilder& m, VertexRange r) {
  m.Shade(r, [](Vector3 p, Vector3, Color c) { return Scaled(c, 0.9f + 0.12f * std::sin(p.z * 90.0f + p.y * 40.0f)); });
}

// ---------------------------------------------------------------- the seven rifles

struct Built {
  Mesh model, bolt, magazine;
  Layout at;
};

// The usual bolt: a round body along the bore with a handle out to the right and a knob.
Mesh BoltHandle(int n, float knob, float reach, Color c, Color knobColour) {
  MeshBuilder m(Key(n, "Bolt"));
  m.colour(c);
  Tube(m, -0.05f, 0.06f, 0.009f, 0.009f, 0, 0, 8);
  m.Limb({0, 0, 0}, {reach, -0.018f, -0.01f}, 0.005f, 0.005f, 6);
  m.colour(knobColour);
  m.Ellipsoid({knob, knob, knob}, Place::At({reach, -0.02f, -0.012f}), 6, 8);
  return m.Build();
}

Mesh FloorPlate(int n, float length) {
  MeshBuilder m(Key(n, "Magazine"));
  m.colour(kBlued);
  m.Box({0.03f, 0.006f, length}, Place::At({0, -0.003f, 0}), 0.002f);
  return m.Build();
}

Mesh BoxMagazine(int n, Vector3 size, float rake, Color c) {
  MeshBuilder m(Key(n, "Magazine"));
  m.colour(c);
  m.Box(size, Place::At({0, -size.y * 0.5f, size.y * 0.5f * std::tan(rake * engine::Mathf::Deg2Rad)}, {-rake, 0, 0}),
        0.003f);
  m.colour(Scaled(c, 0.7f));
  m.Box({size.x * 1.15f, 0.008f, size.z * 1.1f},
        Place::At({0, -size.y, size.y * std::tan(rake * engine::Mathf::Deg2Rad)}, {-rake, 0, 0}), 0.002f);
  return m.Build();
}

Built M24() {
  Built b;
  MeshBuilder m(Key(1, "Model"));
  m.colour(kWalnut);
  Grain(m, m.Extrude(HuntingStock(), 0.046f, Place::At({}, {0, -90, 0})));
  m.colour({0.1f, 0.07f, 0.05f});
  m.Box({0.048f, 0.14f, 0.02f}, Place::At({0, -0.1f, -0.43f}, {-8, 0, 0}), 0.006f);  // butt pad
  m.colour(kBlued);
  m.Box({0.05f, 0.048f, 0.24f}, Place::At({0, 0, -0.0f}), 0.012f);
  Tube(m, 0.12f, 0.72f, 0.013f, 0.009f);
  TriggerGuard(m, 0.0f, -0.085f, kBlued);
  AddScope(m, {0.058f, 0.0f, 0.32f, 0.0127f, 0.021f, 0.019f});
  b.model = m.Build();
  b.bolt = BoltHandle(1, 0.011f, 0.055f, kBlued, kBlued);
  b.magazine = FloorPlate(1, 0.08f);
  b.at = {{0.0f, 0.0f, -0.075f}, {0, -0.07f, 0.02f}, {0.03f, 0.018f, 0.015f}, {0, 0, 0.72f},
          {0.0f, -0.085f, -0.06f}, {0, -0.055f, 0.3f}, {}, 0.055f, false};
  return b;
}

Built Dragunov() {
  Built b;
  MeshBuilder m(Key(2, "Model"));
  const Color wood{0.55f, 0.28f, 0.13f};
  m.colour(wood);
  // A skeleton stock: comb bar, butt, lower bar and pistol grip around the thumb hole.
  Grain(m, m.Extrude(std::vector<Vector2>{{-0.1f, -0.015f}, {-0.43f, -0.02f}, {-0.43f, -0.055f}, {-0.12f, -0.045f}}, 0.04f,
                     Place::At({}, {0, -90, 0})));
  Grain(m, m.Extrude(std::vector<Vector2>{{-0.4f, -0.02f}, {-0.45f, -0.02f}, {-0.46f, -0.17f}, {-0.41f, -0.16f}}, 0.044f,
                     Place::At({}, {0, -90, 0})));
  Grain(m, m.Extrude(std::vector<Vector2>{{-0.42f, -0.125f}, {-0.42f, -0.165f}, {-0.13f, -0.13f}, {-0.1f, -0.095f}}, 0.04f,
                     Place::At({}, {0, -90, 0})));
  Grain(m, m.Extrude(std::vector<Vector2>{{-0.1f, -0.03f}, {-0.03f, -0.03f}, {-0.06f, -0.16f}, {-0.11f, -0.15f}}, 0.038f,
                     Place::At({}, {0, -90, 0})));
  // Fore-end handguard with cooling vents.
  m.colour(wood);
  Grain(m, m.Box({0.05f, 0.052f, 0.3f}, Place::At({0, -0.006f, 0.27f}), 0.02f));
  m.colour({0.05f, 0.03f, 0.02f});
  for (int i = 0; i < 4; ++i) m.Box({0.052f, 0.008f, 0.04f}, Place::At({0, 0.012f, 0.17f + 0.06f * float(i)}), 0.002f);
  m.colour(kBlack);
  m.Box({0.046f, 0.055f, 0.27f}, Place::At({0, -0.005f, -0.0f}), 0.008f);
  Tube(m, 0.12f, 0.8f, 0.011f, 0.009f);
  FlashHider(m, 0.8f, 0.011f, 0.07f);
  TriggerGuard(m, 0.0f, -0.07f, kBlack);
  // The scope rides on a side mount, a little to the left.
  m.colour(kBlack);
  m.Box({0.012f, 0.06f, 0.12f}, Place::At({-0.028f, 0.035f, 0.0f}));
  AddScope(m, {0.085f, -0.0f, 0.28f, 0.014f, 0.02f, 0.018f, -0.012f});
  m.colour({0.04f, 0.04f, 0.04f});
  Tube(m, -0.2f, -0.14f, 0.022f, 0.018f, 0.085f, -0.012f);  // rubber eyecup
  b.model = m.Build();
  MeshBuilder bolt(Key(2, "Bolt"));
  bolt.colour(kBlack);
  bolt.Box({0.014f, 0.012f, 0.06f}, Place::At({0, 0, 0}));
  bolt.Limb({0, 0, 0.02f}, {0.03f, 0.0f, 0.025f}, 0.005f, 0.007f, 6);
  b.bolt = bolt.Build();
  MeshBuilder mag(Key(2, "Magazine"));
  mag.colour({0.15f, 0.1f, 0.07f});
  // The curved ten-round magazine.
  mag.Extrude(std::vector<Vector2>{{-0.04f, 0}, {0.035f, 0}, {0.055f, -0.08f}, {0.09f, -0.16f}, {0.045f, -0.185f},
                                   {0.005f, -0.09f}},
              0.028f, Place::At({}, {0, -90, 0}));
  b.magazine = mag.Build();
  b.at = {{0.03f, 0.01f, 0.04f}, {0, -0.03f, 0.07f}, {0.03f, 0.02f, 0.03f}, {0, 0, 0.87f},
          {0.0f, -0.085f, -0.07f}, {0, -0.05f, 0.3f}, {}, 0.03f, true};
  return b;
}

Built Magnum() {
  Built b;
  MeshBuilder m(Key(3, "Model"));
  const Color wood{0.5f, 0.3f, 0.14f};
  const Color brass{0.8f, 0.64f, 0.3f};
  m.colour(wood);
  // A straight English-style stock and a separate fore-end.
  Grain(m, m.Extrude(std::vector<Vector2>{{-0.06f, -0.015f}, {-0.43f, -0.04f}, {-0.44f, -0.17f}, {-0.22f, -0.1f},
                                          {-0.06f, -0.07f}},
                     0.042f, Place::At({}, {0, -90, 0})));
  Grain(m, m.Box({0.04f, 0.036f, 0.28f}, Place::At({0, -0.03f, 0.28f}), 0.014f));
  m.colour(brass);
  m.Box({0.044f, 0.075f, 0.17f}, Place::At({0, -0.02f, 0.03f}), 0.008f);
  m.colour(kBlued);
  Tube(m, 0.11f, 0.72f, 0.012f, 0.011f, 0, 0, 8);   // octagonal barrel
  Tube(m, 0.11f, 0.62f, 0.0075f, 0.0075f, -0.026f);  // tube magazine
  m.colour(brass);
  Tube(m, 0.6f, 0.63f, 0.009f, 0.009f, -0.026f);
  m.Box({0.01f, 0.022f, 0.014f}, Place::At({0, 0.018f, -0.06f}, {-25, 0, 0}));  // hammer
  AddScope(m, {0.062f, 0.03f, 0.3f, 0.0127f, 0.02f, 0.018f});
  b.model = m.Build();
  MeshBuilder lever(Key(3, "Bolt"));
  lever.colour(kBlued);
  // The lever: a bar back under the action ending in the finger loop.
  lever.Box({0.008f, 0.008f, 0.09f}, Place::At({0, -0.005f, -0.045f}));
  lever.TorusArc(0.03f, 0.005f, 300, Place::At({0, -0.035f, -0.1f}, {0, 90, 60}), 14, 6);
  b.bolt = lever.Build();
  MeshBuilder gate(Key(3, "Magazine"));
  gate.colour(brass);
  gate.Box({0.004f, 0.018f, 0.03f}, Place::At({0.002f, 0, 0}), 0.001f);  // the loading gate
  b.magazine = gate.Build();
  b.at = {{0, -0.055f, 0.07f}, {0.022f, -0.03f, 0.04f}, {0.012f, 0.025f, 0.03f}, {0, 0, 0.72f},
          {0.0f, -0.09f, -0.09f}, {0, -0.06f, 0.3f}, {0, 0, 60}, 0.1f, false};
  return b;
}

Built Scar() {
  Built b;
  MeshBuilder m(Key(4, "Model"));
  const Color tan{0.64f, 0.54f, 0.37f};
  m.colour(tan);
  m.Box({0.05f, 0.05f, 0.44f}, Place::At({0, 0.005f, 0.09f}), 0.006f);  // upper receiver
  Rail(m, -0.12f, 0.3f, 0.034f, 0.022f);
  m.colour(tan);
  for (float side : {-1.0f, 1.0f}) m.Box({0.006f, 0.018f, 0.14f}, Place::At({side * 0.028f, 0.0f, 0.22f}));  // side rails
  m.colour(kBlack);
  m.Box({0.044f, 0.04f, 0.17f}, Place::At({0, -0.038f, 0.0f}), 0.005f);  // lower receiver
  Profile(m, {{-0.04f, -0.055f}, {-0.005f, -0.055f}, {-0.03f, -0.16f}, {-0.072f, -0.155f}}, 0.034f);  // pistol grip
  // A folding polymer stock with a cheek riser.
  m.colour(tan);
  Profile(m, {{-0.12f, 0.02f}, {-0.35f, 0.012f}, {-0.38f, -0.14f}, {-0.33f, -0.14f}, {-0.31f, -0.035f}, {-0.12f, -0.03f}},
          0.04f);
  m.colour(kBlack);
  m.Box({0.045f, 0.15f, 0.02f}, Place::At({0, -0.065f, -0.38f}), 0.006f);
  Tube(m, 0.3f, 0.55f, 0.011f, 0.01f);
  FlashHider(m, 0.55f, 0.011f, 0.06f);
  TriggerGuard(m, 0.0f, -0.06f, kBlack);
  AddScope(m, {0.075f, 0.02f, 0.26f, 0.015f, 0.02f, 0.021f});
  b.model = m.Build();
  MeshBuilder handle(Key(4, "Bolt"));
  handle.colour(kBlack);
  handle.Limb({0, 0, 0}, {-0.03f, 0, 0}, 0.005f, 0.007f, 6);  // charging handle on the left
  b.bolt = handle.Build();
  b.magazine = BoxMagazine(4, {0.026f, 0.14f, 0.065f}, 8, kBlack);
  b.at = {{-0.028f, 0.012f, 0.16f}, {0, -0.055f, 0.06f}, {0.03f, 0.01f, 0.03f}, {0, 0, 0.61f},
          {0.0f, -0.08f, -0.06f}, {0, -0.04f, 0.26f}, {}, 0.03f, true};
  return b;
}

Built Scout() {
  Built b;
  MeshBuilder m(Key(5, "Model"));
  const Color polymer{0.3f, 0.34f, 0.28f};
  m.colour(polymer);
  VertexRange stock = m.Extrude(std::vector<Vector2>{{0.42f, -0.02f}, {-0.1f, -0.02f}, {-0.41f, -0.03f}, {-0.42f, -0.17f},
                                                     {-0.3f, -0.15f}, {-0.25f, -0.1f}, {-0.11f, -0.1f}, {-0.08f, -0.155f},
                                                     {-0.035f, -0.155f}, {-0.015f, -0.075f}, {0.42f, -0.07f}},
                                0.048f, Place::At({}, {0, -90, 0}));
  // Stippled grip panels.
  m.Shade(stock, [](Vector3 p, Vector3, Color c) {
    bool grip = p.z < -0.01f && p.z > -0.1f && p.y < -0.07f;
    return grip ? Color{0.1f, 0.11f, 0.1f} : Scaled(c, 0.95f + 0.08f * std::sin(p.z * 300.0f) * std::sin(p.y * 280.0f));
  });
  m.colour(kBlack);
  m.Box({0.05f, 0.13f, 0.025f}, Place::At({0, -0.1f, -0.425f}), 0.008f);
  m.colour(kSteel);
  m.Box({0.05f, 0.048f, 0.22f}, Place::At({0, 0, -0.01f}), 0.012f);
  Tube(m, 0.1f, 0.68f, 0.015f, 0.013f, 0, 0, 12);  // a heavier stainless barrel
  m.colour(kBlack);
  Tube(m, 0.68f, 0.7f, 0.013f, 0.011f);
  Rail(m, 0.08f, 0.32f, 0.02f, 0.02f);
  TriggerGuard(m, 0.0f, -0.085f, kBlack);
  // The scout scope sits far forward over the barrel.
  AddScope(m, {0.058f, 0.2f, 0.24f, 0.012f, 0.016f, 0.016f});
  m.colour(kSteel);
  Tube(m, 0.42f, 0.43f, 0.006f, 0.006f, -0.07f);  // sling swivel stud
  b.model = m.Build();
  b.bolt = BoltHandle(5, 0.012f, 0.05f, kSteel, kBlack);
  b.magazine = BoxMagazine(5, {0.026f, 0.05f, 0.075f}, 0, kBlack);
  b.at = {{0, 0, -0.08f}, {0, -0.06f, 0.03f}, {0.03f, 0.018f, 0.01f}, {0, 0, 0.7f},
          {0.0f, -0.085f, -0.06f}, {0, -0.055f, 0.3f}, {}, 0.05f, true};
  return b;
}

Built Badger() {
  Built b;
  MeshBuilder m(Key(6, "Model"));
  const Color chassis{0.2f, 0.21f, 0.18f};
  m.colour(chassis);
  m.Box({0.056f, 0.06f, 0.42f}, Place::At({0, -0.025f, 0.24f}), 0.012f);  // fore-end tube
  m.colour(kBlack);
  for (int i = 0; i < 5; ++i) m.Box({0.058f, 0.012f, 0.04f}, Place::At({0, -0.025f, 0.1f + 0.065f * float(i)}), 0.003f);
  Rail(m, -0.12f, 0.44f, 0.032f, 0.022f);
  m.colour(chassis);
  m.Box({0.05f, 0.05f, 0.26f}, Place::At({0, 0, -0.0f}), 0.008f);
  Profile(m, {{-0.04f, -0.05f}, {-0.005f, -0.05f}, {-0.03f, -0.16f}, {-0.075f, -0.155f}}, 0.034f);
  // Skeleton butt with an adjustable cheek riser and a rear monopod.
  Profile(m, {{-0.12f, 0.0f}, {-0.44f, -0.01f}, {-0.46f, -0.18f}, {-0.4f, -0.18f}, {-0.36f, -0.06f}, {-0.12f, -0.05f}}, 0.04f);
  m.colour(kBlack);
  m.Box({0.036f, 0.02f, 0.16f}, Place::At({0, 0.006f, -0.3f}), 0.006f);
  m.Box({0.05f, 0.17f, 0.025f}, Place::At({0, -0.095f, -0.46f}), 0.008f);
  m.Limb({0, -0.06f, -0.36f}, {0, -0.2f, -0.36f}, 0.008f, 0.008f, 6);
  // A fluted heavy barrel and a big brake.
  m.colour(kBlued);
  Tube(m, 0.13f, 0.86f, 0.017f, 0.016f, 0, 0, 8);
  MuzzleBrake(m, 0.86f, 0.017f, 0.08f);
  TriggerGuard(m, 0.0f, -0.065f, kBlack);
  AddScope(m, {0.078f, 0.0f, 0.4f, 0.017f, 0.029f, 0.021f, 0, kBlack, true});
  Bipod(m, 0.42f, -0.06f, 0.24f);
  b.model = m.Build();
  b.bolt = BoltHandle(6, 0.015f, 0.06f, kBlued, kBlack);
  b.magazine = BoxMagazine(6, {0.026f, 0.075f, 0.09f}, 0, kBlack);
  b.at = {{0, 0, -0.08f}, {0, -0.05f, 0.04f}, {0.03f, 0.018f, 0.01f}, {0, 0, 0.94f},
          {0.0f, -0.08f, -0.06f}, {0, -0.075f, 0.3f}, {}, 0.06f, true};
  return b;
}

Built Eliminator() {
  Built b;
  MeshBuilder m(Key(7, "Model"));
  const Color grey{0.27f, 0.28f, 0.29f};
  m.colour(grey);
  m.Box({0.075f, 0.085f, 0.42f}, Place::At({0, -0.01f, 0.04f}), 0.01f);  // massive receiver
  Rail(m, -0.16f, 0.26f, 0.036f, 0.024f);
  m.colour(grey);
  m.Box({0.072f, 0.07f, 0.32f}, Place::At({0, -0.005f, 0.41f}), 0.014f);  // handguard
  m.colour(kBlack);
  for (int i = 0; i < 4; ++i)
    for (float side : {-1.0f, 1.0f}) m.Ellipsoid({0.004f, 0.014f, 0.014f}, Place::At({side * 0.036f, -0.005f, 0.3f + 0.07f * float(i)}), 3, 6);
  m.colour(grey);
  Profile(m, {{-0.05f, -0.05f}, {-0.01f, -0.05f}, {-0.035f, -0.17f}, {-0.085f, -0.165f}}, 0.036f);
  Profile(m, {{-0.17f, 0.02f}, {-0.5f, 0.01f}, {-0.52f, -0.19f}, {-0.44f, -0.19f}, {-0.4f, -0.08f}, {-0.17f, -0.06f}}, 0.05f);
  m.colour(kBlack);
  m.Box({0.06f, 0.2f, 0.04f}, Place::At({0, -0.09f, -0.53f}), 0.012f);  // thick recoil pad
  // Carry handle over the action.
  m.Box({0.016f, 0.012f, 0.14f}, Place::At({0, 0.075f, -0.07f}), 0.004f);
  for (float z : {-0.13f, -0.01f}) m.Box({0.014f, 0.04f, 0.014f}, Place::At({0, 0.055f, z}));
  m.colour(kBlued);
  Tube(m, 0.57f, 1.1f, 0.022f, 0.02f, 0, 0, 12);
  MuzzleBrake(m, 1.1f, 0.022f, 0.13f);
  TriggerGuard(m, 0.0f, -0.065f, kBlack);
  AddScope(m, {0.115f, 0.02f, 0.42f, 0.018f, 0.03f, 0.022f, 0, kBlack, true});
  m.colour(kBlack);
  for (float z : {-0.1f, 0.13f}) m.Box({0.02f, 0.06f, 0.02f}, Place::At({0, 0.08f, z}));
  Bipod(m, 0.52f, -0.045f, 0.3f);
  b.model = m.Build();
  b.bolt = BoltHandle(7, 0.02f, 0.075f, kBlued, kBlack);
  b.magazine = BoxMagazine(7, {0.036f, 0.1f, 0.13f}, 0, kBlack);
  b.at = {{0, 0.01f, -0.12f}, {0, -0.055f, 0.08f}, {0.04f, 0.02f, -0.04f}, {0, 0, 1.23f},
          {0.0f, -0.085f, -0.07f}, {0, -0.06f, 0.36f}, {}, 0.075f, true};
  return b;
}

Built Make(int n) {
  switch (n) {
    case 1: return M24();
    case 2: return Dragunov();
    case 3: return Magnum();
    case 4: return Scar();
    case 5: return Scout();
    case 6: return Badger();
    default: return Eliminator();
  }
}

// Every rifle's pieces are made together once; meshes are then handed out by key.
const Built& Rifle(int n) {
  static const std::array<Built, kRifleCount> all = [] {
    std::array<Built, kRifleCount> a;
    for (int i = 0; i < kRifleCount; ++i) a[std::size_t(i)] = Make(i + 1);
    return a;
  }();
  return all[std::size_t(n - 1)];
}

MeshPtr Part(int n, const char* part, const Mesh Built::*member) {
  return CachedMesh(Key(n, part), [n, member] { return Rifle(n).*member; });
}

// ---------------------------------------------------------------- hands

const Color kSleeve{0.32f, 0.33f, 0.22f};
const Color kGlove{0.12f, 0.11f, 0.1f};

MeshPtr RightArm() {
  return CachedMesh("rifle/ArmR", [] {
    MeshBuilder m("rifle/ArmR");
    m.colour(kGlove);
    m.Box({0.05f, 0.085f, 0.095f}, Place::At({0.0f, -0.01f, -0.01f}, {-15, 0, 0}), 0.02f);  // fist round the grip
    m.Limb({0.02f, 0.03f, 0.0f}, {0.01f, 0.045f, 0.05f}, 0.011f, 0.009f, 6);                  // finger on the trigger
    m.colour(kSleeve);
    m.Limb({0.01f, -0.03f, -0.05f}, {0.12f, -0.2f, -0.42f}, 0.04f, 0.055f, 10);
    return m.Build();
  });
}

MeshPtr LeftArm() {
  return CachedMesh("rifle/ArmL", [] {
    MeshBuilder m("rifle/ArmL");
    m.colour(kGlove);
    m.Box({0.075f, 0.05f, 0.1f}, Place::At({0, 0, 0}), 0.02f);  // palm under the fore-end
    for (float side : {-1.0f, 1.0f}) m.Limb({side * 0.03f, 0.0f, -0.03f}, {side * 0.033f, 0.03f, 0.03f}, 0.01f, 0.009f, 5);
    m.colour(kSleeve);
    m.Limb({-0.01f, -0.03f, -0.03f}, {-0.2f, -0.24f, -0.3f}, 0.04f, 0.055f, 10);
    return m.Build();
  });
}

engine::GameObject& Child(engine::GameObject& parent, const char* name, Vector3 at, Vector3 euler = {}) {
  return AddPart(parent, name, at, euler);
}

}  // namespace

std::span<const std::string_view> RifleDisplayNames() { return kNames; }

const RifleLayout& RifleLayoutOf(int n) { return Rifle(n < 1 || n > kRifleCount ? 1 : n).at; }

RifleAction ActionOf(int n) {
  switch (n) {
    case 2:
    case 4: return RifleAction::SemiAuto;
    case 3: return RifleAction::Lever;
    default: return RifleAction::Bolt;
  }
}

engine::Transform* BuildRifleParts(engine::GameObject& model, int number, bool arms) {
  if (number < 1 || number > kRifleCount) {
    LOG_WARN("CONTENT: no rifle {} for '{}'; rifles run from 1 to {}", number, model.name(), kRifleCount);
    return nullptr;
  }
  const Built& b = Rifle(number);
  AttachMesh(model, Part(number, "Model", &Built::model));
  engine::GameObject& boltMount = Child(model, "BoltMount", b.at.bolt);
  AttachMesh(Child(boltMount, "Bolt", {}), Part(number, "Bolt", &Built::bolt));
  engine::GameObject& magazineMount = Child(model, "MagazineMount", b.at.magazine);
  AttachMesh(Child(magazineMount, "Magazine", {}), Part(number, "Magazine", &Built::magazine));
  engine::GameObject& shell = Child(model, "ShellSpawn", b.at.shell, b.at.shellEuler);
  Child(model, "Muzzle", b.at.muzzle);
  engine::GameObject& right = Child(model, "ArmR", b.at.rightHand);
  engine::GameObject& left = Child(model, "ArmL", b.at.leftHand);
  if (arms) {
    AttachMesh(right, RightArm());
    AttachMesh(left, LeftArm());
  }
  return &shell.transform();
}

RifleModel BuildRifle(engine::GameObject& root, int number, RifleOptions options) {
  RifleModel out;
  if (number < 1 || number > kRifleCount) {
    LOG_WARN("CONTENT: no rifle {} for '{}'; rifles run from 1 to {}", number, root.name(), kRifleCount);
    return out;
  }
  engine::GameObject& model = AddPart(root, "Model", {});
  out.shellSpawn = BuildRifleParts(model, number, options.arms);
  out.model = &model.transform();
  out.bolt = model.transform().Find("BoltMount/Bolt");
  out.magazine = model.transform().Find("MagazineMount/Magazine");
  out.muzzle = model.transform().Find("Muzzle");
  if (options.animation) {
    auto& anim = root.AddComponent<engine::Animation>();
    for (const auto& clip : RifleClipsFor(number)) anim.AddClip(clip);
    anim.clip = RifleClip(number, "Idle");
    anim.playAutomatically = true;
    out.animation = &anim;
  }
  return out;
}

MeshPtr ShellCaseMesh() {
  return CachedMesh("rifle/ShellCase", [] {
    MeshBuilder m("rifle/ShellCase");
    m.colour({0.86f, 0.66f, 0.3f});
    const float r = 0.006f;
    std::vector<ProfilePoint> p{{0, 0, false, {}},           {r * 1.03f, 0, true, {}},    {r * 1.03f, 0.0015f, true, {}},
                                {r * 0.85f, 0.002f, true, {}}, {r * 0.85f, 0.0032f, true, {}}, {r, 0.0038f, true, {}},
                                {r * 0.96f, 0.052f, false, {}}, {r * 0.74f, 0.058f, false, {}}, {r * 0.7f, 0.07f, true, {}},
                                {0, 0.07f, false, {}}};
    VertexRange body = m.Lathe(p, Place::At({0, 0, -0.035f}, {90, 0, 0}), 10);
    // The primer shows as a darker disc at the base.
    m.Shade(body, [](Vector3 pos, Vector3 n, Color c) {
      return n.z < -0.9f && std::sqrt(pos.x * pos.x + pos.y * pos.y) < 0.0025f ? Color{0.7f, 0.55f, 0.35f} : c;
    });
    return m.Build();
  });
}

MeshPtr BulletMesh() {
  return CachedMesh("rifle/Bullet", [] {
    MeshBuilder m("rifle/Bullet");
    m.colour({0.74f, 0.45f, 0.22f});
    const float r = 0.0041f;
    std::vector<ProfilePoint> p{{0, 0, false, {}}, {r * 0.92f, 0, true, {}}, {r, 0.004f, false, {}}, {r, 0.014f, false, {}}};
    for (int i = 1; i <= 6; ++i) {
      // A tangent ogive to a sharp point.
      float t = float(i) / 6.0f;
      p.push_back({r * std::sqrt(1 - t * t), 0.014f + 0.018f * t, false, {}});
    }
    p.back().radius = 0;
    m.Lathe(p, Place::At({0, 0, -0.016f}, {90, 0, 0}), 10);
    return m.Build();
  });
}

void BuildShellCase(engine::GameObject& object) { AttachMesh(object, ShellCaseMesh()); }
void BuildBullet(engine::GameObject& object) { AttachMesh(object, BulletMesh()); }

int RifleTriangleCount(int number) {
  if (number < 1 || number > kRifleCount) return 0;
  int total = 0;
  for (const MeshPtr& mesh : {Part(number, "Model", &Built::model), Part(number, "Bolt", &Built::bolt),
                              Part(number, "Magazine", &Built::magazine), RightArm(), LeftArm()})
    total += int(mesh->indices.size() / 3);
  return total;
}

}  // namespace content
