#include "content/RifleModels.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/MeshCache.h"
#include "content/ModelParts.h"
#include "content/Noise.h"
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
const Color kBrass{0.8f, 0.64f, 0.3f};
const Color kSlot{0.02f, 0.02f, 0.02f};
const Color kButtPad{0.1f, 0.07f, 0.05f};
const Color kEyecup{0.04f, 0.04f, 0.04f};

// The three surfaces a rifle is made of, each drawn with its own material.
enum Finish : std::uint8_t { kMetalFinish, kStockFinish, kRubberFinish, kFinishCount };

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Steel, blued or black metal and kBrass shine; pads and eyecups are rubber; the rest is the
// stock's wood or polymer.
Finish FinishOf(const Color& c) {
  for (const Color& metal : {kBlued, kBlack, kSteel, kBrass, kLens, kSlot})
    if (Same(c, metal)) return kMetalFinish;
  for (const Color& rubber : {kButtPad, kEyecup})
    if (Same(c, rubber)) return kRubberFinish;
  return kStockFinish;
}

// Sets the colour of the next shapes and the finish that goes with it.
MeshBuilder& Paint(MeshBuilder& m, const Color& c) { return m.colour(c).finish(FinishOf(c)); }

using Layout = RifleLayout;

// The case leaves the top of the action thrown up, out to the right and a little ahead, so it
// rises over the rifle into the open picture before it drops, on narrow screens as on wide ones.
constexpr Vector3 kThrow{40, 0, 65};

// Keys of the cached meshes.
std::string Key(int n, const char* part) { return "rifle/" + std::to_string(n) + "/" + part; }

// ---------------------------------------------------------------- pieces

// A cone stump along +Z from z0 to z1 at height y.
void Tube(MeshBuilder& m, float z0, float z1, float r0, float r1, float y = 0, float x = 0, int segments = 10) {
  m.Frustum(r0, r1, z1 - z0, Place::At({x, y, z0}, {90, 0, 0}), segments);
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
  Paint(m, s.colour);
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
  Paint(m, kBlack);
  for (float f : {0.3f, 0.62f}) {
    float z = z0 + L * f;
    m.TorusArc(s.tube + 0.003f, 0.003f, 360, Place::At({s.x, s.y, z}), 14, 6);
    m.Box({0.012f, s.y - 0.02f, 0.014f}, Place::At({s.x, (s.y + 0.02f) * 0.5f, z}));
  }
}

// A picatinny rail: a base with cross ribs.
void Rail(MeshBuilder& m, float z0, float z1, float y, float width) {
  Paint(m, kBlack);
  m.Box({width, 0.006f, z1 - z0}, Place::At({0, y, (z0 + z1) * 0.5f}));
  for (float z = z0 + 0.005f; z < z1 - 0.004f; z += 0.01f) m.Box({width * 1.15f, 0.006f, 0.005f}, Place::At({0, y + 0.005f, z}));
}

void TriggerGuard(MeshBuilder& m, float z, float y, Color c) {
  Paint(m, c);
  // A ring in the side plane, open at the top where the stock is.
  m.TorusArc(0.028f, 0.004f, 200, Place::At({0, y, z}, {0, 90, 170}), 12, 6);
  Paint(m, kBlack);
  m.Box({0.006f, 0.024f, 0.006f}, Place::At({0, y - 0.008f, z + 0.004f}, {-15, 0, 0}));
}

void Bipod(MeshBuilder& m, float z, float y, float reach) {
  Paint(m, kBlack);
  m.Box({0.05f, 0.02f, 0.03f}, Place::At({0, y, z}));
  for (float side : {-1.0f, 1.0f}) {
    Vector3 top{side * 0.018f, y - 0.005f, z};
    Vector3 foot{side * 0.1f, y - reach, z + 0.08f};
    m.Limb(top, foot, 0.007f, 0.006f, 6);
    m.Ellipsoid({0.014f, 0.008f, 0.014f}, Place::At(foot), 4, 6);
  }
}

void MuzzleBrake(MeshBuilder& m, float z, float radius, float length) {
  Paint(m, kBlack);
  m.Box({radius * 2.6f, radius * 2.0f, length}, Place::At({0, 0, z + length * 0.5f}), radius * 0.3f);
  Paint(m, kSlot);
  for (int i = 0; i < 3; ++i)
    m.Box({radius * 2.7f, radius * 1.2f, length * 0.14f}, Place::At({0, 0, z + length * (0.2f + 0.28f * float(i))}));
}

void FlashHider(MeshBuilder& m, float z, float radius, float length) {
  Paint(m, kBlack);
  Tube(m, z, z + length, radius, radius * 1.1f, 0, 0, 10);
  Paint(m, kSlot);
  for (float angle : {0.0f, 60.0f, 120.0f})
    m.Box({radius * 2.3f, radius * 0.35f, length * 0.6f}, Place::At({0, 0, z + length * 0.55f}, {0, 0, angle}));
}

void Grain(MeshBuilder& m, VertexRange r) {
  m.Shade(r, [](Vector3 p, Vector3, Color c) { return Scaled(c, 0.9f + 0.12f * std::sin(p.z * 90.0f + p.y * 40.0f)); });
}

// A section of a stock at `z` along the bore between its top and bottom edges.
LoftSection At(float z, float top, float bottom, float halfWidth, float squareness = 3) {
  return {{0, (top + bottom) * 0.5f, z}, halfWidth, (top - bottom) * 0.5f, squareness};
}

// A straight bar of a stock in the side plane, from (z, y) to (z, y), of the two half heights
// (square to its run) and one half width: skeleton bars, butt uprights.
VertexRange Bar(MeshBuilder& m, Vector2 from, Vector2 to, float halfHeight0, float halfHeight1, float halfWidth,
                float squareness = 3.5f) {
  return m.Loft({{{0, from.y, from.x}, halfWidth, halfHeight0, squareness}, {{0, to.y, to.x}, halfWidth * 0.96f, halfHeight1, squareness}});
}

// A pistol grip from under the action down and back to its heel: rounded, slimmer at the bottom,
// swelling a little where the palm fills it.
VertexRange PistolGrip(MeshBuilder& m, Vector2 top, Vector2 heel, float halfWidth, float halfDepth) {
  const Vector2 mid{(top.x + heel.x) * 0.5f, (top.y + heel.y) * 0.5f};
  return m.Loft({{{0, top.y, top.x}, halfWidth, halfDepth * 1.05f, 2.6f},
                 {{0, mid.y, mid.x}, halfWidth * 1.06f, halfDepth, 2.4f},
                 {{0, heel.y, heel.x}, halfWidth * 0.9f, halfDepth * 0.92f, 2.4f}});
}

// A sporting stock along the bore: butt, comb, a slim wrist, the action's bed and a fore-end
// tapering to its tip, with a pistol grip bent down behind the trigger and a cheek piece on the
// left of the comb. `w` is its half width at the action.
std::vector<VertexRange> SportingStock(MeshBuilder& m, float w, float tip) {
  std::vector<VertexRange> parts;
  parts.push_back(m.Loft({At(-0.43f, -0.032f, -0.17f, w * 0.92f, 3.6f), At(-0.32f, -0.028f, -0.145f, w * 0.92f, 3.2f),
                          At(-0.2f, -0.023f, -0.1f, w * 0.85f, 2.8f), At(-0.12f, -0.019f, -0.085f, w * 0.72f, 2.4f),
                          At(-0.03f, -0.016f, -0.075f, w, 3.0f), At(0.12f, -0.016f, -0.07f, w * 1.02f, 3.0f),
                          At(tip - 0.1f, -0.018f, -0.066f, w * 0.92f, 2.8f), At(tip, -0.02f, -0.062f, w * 0.75f, 2.5f)},
                         {}, 18));
  parts.push_back(PistolGrip(m, {-0.07f, -0.06f}, {-0.095f, -0.152f}, w * 0.74f, 0.024f));
  parts.push_back(m.Ellipsoid({0.007f, 0.021f, 0.075f}, Place::At({-w * 0.95f, -0.05f, -0.28f}), 6, 12));
  return parts;
}

// A butt pad that follows the end of the butt.
void ButtPad(MeshBuilder& m, float z, float top, float bottom, float halfWidth) {
  Paint(m, kButtPad);
  m.Loft({At(z, top, bottom, halfWidth, 3.6f), At(z - 0.018f, top + 0.002f, bottom - 0.002f, halfWidth, 3.6f)});
}

// ---------------------------------------------------------------- the seven rifles

struct Built {
  Mesh model, stock, pads, bolt, magazine;  // model: the metal; stock: wood or polymer; pads: rubber
  Layout at;
};

// The rifle's body split by finish.
void Split(Built& b, MeshBuilder& m) {
  std::vector<Mesh> parts = m.BuildFinishes(kFinishCount);
  b.model = std::move(parts[kMetalFinish]);
  b.stock = std::move(parts[kStockFinish]);
  b.pads = std::move(parts[kRubberFinish]);
}

// The usual bolt: a round body along the bore with a handle out to the right and a knob.
Mesh BoltHandle(int n, float knob, float reach, Color c, Color knobColour) {
  MeshBuilder m(Key(n, "Bolt"));
  Paint(m, c);
  Tube(m, -0.05f, 0.06f, 0.009f, 0.009f, 0, 0, 8);
  m.Limb({0, 0, 0}, {reach, -0.018f, -0.01f}, 0.005f, 0.005f, 6);
  Paint(m, knobColour);
  m.Ellipsoid({knob, knob, knob}, Place::At({reach, -0.02f, -0.012f}), 6, 8);
  return m.Build();
}

Mesh FloorPlate(int n, float length) {
  MeshBuilder m(Key(n, "Magazine"));
  Paint(m, kBlued);
  m.Box({0.03f, 0.006f, length}, Place::At({0, -0.003f, 0}), 0.002f);
  return m.Build();
}

Mesh BoxMagazine(int n, Vector3 size, float rake, Color c) {
  MeshBuilder m(Key(n, "Magazine"));
  Paint(m, c);
  m.Box(size, Place::At({0, -size.y * 0.5f, size.y * 0.5f * std::tan(rake * engine::Mathf::Deg2Rad)}, {-rake, 0, 0}),
        0.003f);
  Paint(m, Scaled(c, 0.7f));
  m.Box({size.x * 1.15f, 0.008f, size.z * 1.1f},
        Place::At({0, -size.y, size.y * std::tan(rake * engine::Mathf::Deg2Rad)}, {-rake, 0, 0}), 0.002f);
  return m.Build();
}

Built M24() {
  Built b;
  MeshBuilder m(Key(1, "Model"));
  Paint(m, kWalnut);
  for (VertexRange r : SportingStock(m, 0.023f, 0.45f)) Grain(m, r);
  ButtPad(m, -0.43f, -0.032f, -0.17f, 0.0215f);
  Paint(m, kBlued);
  m.Box({0.05f, 0.048f, 0.24f}, Place::At({0, 0, -0.0f}), 0.012f);
  Tube(m, 0.12f, 0.72f, 0.013f, 0.009f);
  TriggerGuard(m, 0.0f, -0.085f, kBlued);
  AddScope(m, {0.058f, 0.0f, 0.32f, 0.0127f, 0.021f, 0.019f});
  Split(b, m);
  b.bolt = BoltHandle(1, 0.011f, 0.055f, kBlued, kBlued);
  b.magazine = FloorPlate(1, 0.08f);
  b.at = {{0.0f, 0.0f, -0.075f}, {0, -0.07f, 0.02f}, {0.03f, 0.038f, 0.055f}, {0, 0, 0.72f},
          {0.0f, -0.085f, -0.06f}, {0, -0.055f, 0.3f}, kThrow, 0.055f, false};
  return b;
}

Built Dragunov() {
  Built b;
  MeshBuilder m(Key(2, "Model"));
  const Color wood{0.55f, 0.28f, 0.13f};
  Paint(m, wood);
  // A skeleton stock: comb bar, butt, lower bar and pistol grip round the thumb hole, with a
  // cheek rest on the comb.
  Grain(m, Bar(m, {-0.1f, -0.03f}, {-0.43f, -0.038f}, 0.015f, 0.018f, 0.02f));
  Grain(m, Bar(m, {-0.43f, -0.022f}, {-0.438f, -0.168f}, 0.026f, 0.028f, 0.022f, 3.8f));
  Grain(m, Bar(m, {-0.42f, -0.146f}, {-0.115f, -0.112f}, 0.018f, 0.016f, 0.02f));
  Grain(m, PistolGrip(m, {-0.065f, -0.032f}, {-0.088f, -0.155f}, 0.019f, 0.024f));
  Grain(m, m.Ellipsoid({0.008f, 0.016f, 0.08f}, Place::At({-0.018f, -0.022f, -0.3f}), 6, 12));
  // Fore-end handguard with cooling vents.
  Paint(m, wood);
  Grain(m, m.Loft({At(0.12f, 0.02f, -0.032f, 0.022f, 2.6f), At(0.16f, 0.02f, -0.034f, 0.026f, 2.8f),
                   At(0.38f, 0.018f, -0.03f, 0.025f, 2.8f), At(0.42f, 0.014f, -0.024f, 0.02f, 2.4f)}));
  Paint(m, {0.05f, 0.03f, 0.02f});
  for (int i = 0; i < 4; ++i) m.Box({0.0515f, 0.008f, 0.04f}, Place::At({0, -0.004f, 0.17f + 0.06f * float(i)}), 0.002f);
  Paint(m, kBlack);
  m.Box({0.046f, 0.055f, 0.27f}, Place::At({0, -0.005f, -0.0f}), 0.008f);
  Tube(m, 0.12f, 0.8f, 0.011f, 0.009f);
  FlashHider(m, 0.8f, 0.011f, 0.07f);
  TriggerGuard(m, 0.0f, -0.07f, kBlack);
  // The scope rides on a side mount, a little to the left.
  Paint(m, kBlack);
  m.Box({0.012f, 0.06f, 0.12f}, Place::At({-0.028f, 0.035f, 0.0f}));
  AddScope(m, {0.085f, -0.0f, 0.28f, 0.014f, 0.02f, 0.018f, -0.012f});
  Paint(m, kEyecup);
  Tube(m, -0.2f, -0.14f, 0.022f, 0.018f, 0.085f, -0.012f);  // rubber eyecup
  Split(b, m);
  MeshBuilder bolt(Key(2, "Bolt"));
  Paint(bolt, kBlack);
  bolt.Box({0.014f, 0.012f, 0.06f}, Place::At({0, 0, 0}));
  bolt.Limb({0, 0, 0.02f}, {0.03f, 0.0f, 0.025f}, 0.005f, 0.007f, 6);
  b.bolt = bolt.Build();
  MeshBuilder mag(Key(2, "Magazine"));
  Paint(mag, {0.15f, 0.1f, 0.07f});
  // The curved ten-round magazine.
  mag.Extrude(std::vector<Vector2>{{-0.04f, 0}, {0.035f, 0}, {0.055f, -0.08f}, {0.09f, -0.16f}, {0.045f, -0.185f},
                                   {0.005f, -0.09f}},
              0.028f, Place::At({}, {0, -90, 0}));
  b.magazine = mag.Build();
  b.at = {{0.03f, 0.01f, 0.04f}, {0, -0.03f, 0.07f}, {0.03f, 0.04f, 0.07f}, {0, 0, 0.87f},
          {0.0f, -0.085f, -0.07f}, {0, -0.05f, 0.3f}, kThrow, 0.03f, true};
  return b;
}

Built Magnum() {
  Built b;
  MeshBuilder m(Key(3, "Model"));
  const Color wood{0.5f, 0.3f, 0.14f};
    Paint(m, wood);
  // A straight English-style stock and a separate fore-end with a rounded tip.
  Grain(m, m.Loft({At(-0.44f, -0.04f, -0.17f, 0.02f, 3.6f), At(-0.3f, -0.032f, -0.13f, 0.02f, 3.2f),
                   At(-0.18f, -0.025f, -0.095f, 0.017f, 2.5f), At(-0.06f, -0.015f, -0.07f, 0.021f, 3.0f)},
                  {}, 18));
  Grain(m, m.Loft({At(0.14f, -0.012f, -0.05f, 0.02f, 2.6f), At(0.36f, -0.012f, -0.048f, 0.019f, 2.6f),
                   At(0.42f, -0.016f, -0.042f, 0.014f, 2.2f)}));
  Paint(m, kBrass);
  m.Box({0.044f, 0.075f, 0.17f}, Place::At({0, -0.02f, 0.03f}), 0.008f);
  Paint(m, kBlued);
  Tube(m, 0.11f, 0.72f, 0.012f, 0.011f, 0, 0, 8);   // octagonal barrel
  Tube(m, 0.11f, 0.62f, 0.0075f, 0.0075f, -0.026f);  // tube magazine
  Paint(m, kBrass);
  Tube(m, 0.6f, 0.63f, 0.009f, 0.009f, -0.026f);
  m.Box({0.01f, 0.022f, 0.014f}, Place::At({0, 0.018f, -0.06f}, {-25, 0, 0}));  // hammer
  AddScope(m, {0.062f, 0.03f, 0.3f, 0.0127f, 0.02f, 0.018f});
  Split(b, m);
  MeshBuilder lever(Key(3, "Bolt"));
  Paint(lever, kBlued);
  // The lever: a bar back under the action ending in the finger loop.
  lever.Box({0.008f, 0.008f, 0.09f}, Place::At({0, -0.005f, -0.045f}));
  lever.TorusArc(0.03f, 0.005f, 300, Place::At({0, -0.035f, -0.1f}, {0, 90, 60}), 14, 6);
  b.bolt = lever.Build();
  MeshBuilder gate(Key(3, "Magazine"));
  Paint(gate, kBrass);
  gate.Box({0.004f, 0.018f, 0.03f}, Place::At({0.002f, 0, 0}), 0.001f);  // the loading gate
  b.magazine = gate.Build();
  b.at = {{0, -0.055f, 0.07f}, {0.022f, -0.03f, 0.04f}, {0.012f, 0.045f, 0.07f}, {0, 0, 0.72f},
          {0.0f, -0.09f, -0.09f}, {0, -0.06f, 0.3f}, kThrow, 0.1f, false};
  return b;
}

Built Scar() {
  Built b;
  MeshBuilder m(Key(4, "Model"));
  const Color tan{0.64f, 0.54f, 0.37f};
  Paint(m, tan);
  m.Box({0.05f, 0.05f, 0.44f}, Place::At({0, 0.005f, 0.09f}), 0.006f);  // upper receiver
  Rail(m, -0.12f, 0.3f, 0.034f, 0.022f);
  Paint(m, tan);
  for (float side : {-1.0f, 1.0f}) m.Box({0.006f, 0.018f, 0.14f}, Place::At({side * 0.028f, 0.0f, 0.22f}));  // side rails
  Paint(m, kBlack);
  m.Box({0.044f, 0.04f, 0.17f}, Place::At({0, -0.038f, 0.0f}), 0.005f);  // lower receiver
  PistolGrip(m, {-0.022f, -0.05f}, {-0.051f, -0.157f}, 0.017f, 0.02f);
  // A folding polymer stock with a cheek riser.
  Paint(m, tan);
  Bar(m, {-0.12f, -0.005f}, {-0.345f, -0.012f}, 0.024f, 0.022f, 0.02f, 4.0f);
  Bar(m, {-0.355f, -0.004f}, {-0.36f, -0.14f}, 0.024f, 0.022f, 0.02f, 4.0f);
  Bar(m, {-0.16f, 0.022f}, {-0.3f, 0.02f}, 0.006f, 0.006f, 0.016f, 3.0f);
  Paint(m, kBlack);
  m.Box({0.045f, 0.15f, 0.02f}, Place::At({0, -0.065f, -0.38f}), 0.006f);
  Tube(m, 0.3f, 0.55f, 0.011f, 0.01f);
  FlashHider(m, 0.55f, 0.011f, 0.06f);
  TriggerGuard(m, 0.0f, -0.06f, kBlack);
  AddScope(m, {0.075f, 0.02f, 0.26f, 0.015f, 0.02f, 0.021f});
  Split(b, m);
  MeshBuilder handle(Key(4, "Bolt"));
  Paint(handle, kBlack);
  handle.Limb({0, 0, 0}, {-0.03f, 0, 0}, 0.005f, 0.007f, 6);  // charging handle on the left
  b.bolt = handle.Build();
  b.magazine = BoxMagazine(4, {0.026f, 0.14f, 0.065f}, 8, kBlack);
  b.at = {{-0.028f, 0.012f, 0.16f}, {0, -0.055f, 0.06f}, {0.03f, 0.03f, 0.07f}, {0, 0, 0.61f},
          {0.0f, -0.08f, -0.06f}, {0, -0.04f, 0.26f}, kThrow, 0.03f, true};
  return b;
}

Built Scout() {
  Built b;
  MeshBuilder m(Key(5, "Model"));
  const Color polymer{0.3f, 0.34f, 0.28f};
  Paint(m, polymer);
  // Stippled grip panels on a fine polymer texture.
  for (VertexRange stock : SportingStock(m, 0.024f, 0.42f))
    m.Shade(stock, [](Vector3 p, Vector3, Color c) {
      bool grip = p.z < -0.06f && p.z > -0.11f && p.y < -0.07f;
      return grip ? Color{0.1f, 0.11f, 0.1f} : Scaled(c, 0.95f + 0.08f * std::sin(p.z * 300.0f) * std::sin(p.y * 280.0f));
    });
  ButtPad(m, -0.43f, -0.032f, -0.17f, 0.0225f);
  Paint(m, kSteel);
  m.Box({0.05f, 0.048f, 0.22f}, Place::At({0, 0, -0.01f}), 0.012f);
  Tube(m, 0.1f, 0.68f, 0.015f, 0.013f, 0, 0, 12);  // a heavier stainless barrel
  Paint(m, kBlack);
  Tube(m, 0.68f, 0.7f, 0.013f, 0.011f);
  Rail(m, 0.08f, 0.32f, 0.02f, 0.02f);
  TriggerGuard(m, 0.0f, -0.085f, kBlack);
  // The scout scope sits far forward over the barrel.
  AddScope(m, {0.058f, 0.2f, 0.24f, 0.012f, 0.016f, 0.016f});
  Paint(m, kSteel);
  Tube(m, 0.42f, 0.43f, 0.006f, 0.006f, -0.07f);  // sling swivel stud
  Split(b, m);
  b.bolt = BoltHandle(5, 0.012f, 0.05f, kSteel, kBlack);
  b.magazine = BoxMagazine(5, {0.026f, 0.05f, 0.075f}, 0, kBlack);
  b.at = {{0, 0, -0.08f}, {0, -0.06f, 0.03f}, {0.03f, 0.038f, 0.05f}, {0, 0, 0.7f},
          {0.0f, -0.085f, -0.06f}, {0, -0.055f, 0.3f}, kThrow, 0.05f, true};
  return b;
}

Built Badger() {
  Built b;
  MeshBuilder m(Key(6, "Model"));
  const Color chassis{0.2f, 0.21f, 0.18f};
  Paint(m, chassis);
  m.Box({0.056f, 0.06f, 0.42f}, Place::At({0, -0.025f, 0.24f}), 0.012f);  // fore-end tube
  Paint(m, kBlack);
  for (int i = 0; i < 5; ++i) m.Box({0.058f, 0.012f, 0.04f}, Place::At({0, -0.025f, 0.1f + 0.065f * float(i)}), 0.003f);
  Rail(m, -0.12f, 0.44f, 0.032f, 0.022f);
  Paint(m, chassis);
  m.Box({0.05f, 0.05f, 0.26f}, Place::At({0, 0, -0.0f}), 0.008f);
  PistolGrip(m, {-0.022f, -0.045f}, {-0.053f, -0.158f}, 0.017f, 0.021f);
  // Skeleton butt with an adjustable cheek riser and a rear monopod.
  Bar(m, {-0.12f, -0.025f}, {-0.42f, -0.03f}, 0.025f, 0.022f, 0.02f, 4.0f);
  Bar(m, {-0.43f, -0.012f}, {-0.44f, -0.176f}, 0.03f, 0.028f, 0.02f, 4.0f);
  Paint(m, kBlack);
  m.Box({0.036f, 0.02f, 0.16f}, Place::At({0, 0.006f, -0.3f}), 0.006f);
  m.Box({0.05f, 0.17f, 0.025f}, Place::At({0, -0.095f, -0.46f}), 0.008f);
  m.Limb({0, -0.06f, -0.36f}, {0, -0.2f, -0.36f}, 0.008f, 0.008f, 6);
  // A fluted heavy barrel and a big brake.
  Paint(m, kBlued);
  Tube(m, 0.13f, 0.86f, 0.017f, 0.016f, 0, 0, 8);
  MuzzleBrake(m, 0.86f, 0.017f, 0.08f);
  TriggerGuard(m, 0.0f, -0.065f, kBlack);
  AddScope(m, {0.078f, 0.0f, 0.4f, 0.017f, 0.029f, 0.021f, 0, kBlack, true});
  Bipod(m, 0.42f, -0.06f, 0.24f);
  Split(b, m);
  b.bolt = BoltHandle(6, 0.015f, 0.06f, kBlued, kBlack);
  b.magazine = BoxMagazine(6, {0.026f, 0.075f, 0.09f}, 0, kBlack);
  b.at = {{0, 0, -0.08f}, {0, -0.05f, 0.04f}, {0.03f, 0.038f, 0.05f}, {0, 0, 0.94f},
          {0.0f, -0.08f, -0.06f}, {0, -0.075f, 0.3f}, kThrow, 0.06f, true};
  return b;
}

Built Eliminator() {
  Built b;
  MeshBuilder m(Key(7, "Model"));
  const Color grey{0.27f, 0.28f, 0.29f};
  Paint(m, grey);
  m.Box({0.075f, 0.085f, 0.42f}, Place::At({0, -0.01f, 0.04f}), 0.01f);  // massive receiver
  Rail(m, -0.16f, 0.26f, 0.036f, 0.024f);
  Paint(m, grey);
  m.Box({0.072f, 0.07f, 0.32f}, Place::At({0, -0.005f, 0.41f}), 0.014f);  // handguard
  Paint(m, kBlack);
  for (int i = 0; i < 4; ++i)
    for (float side : {-1.0f, 1.0f}) m.Ellipsoid({0.004f, 0.014f, 0.014f}, Place::At({side * 0.036f, -0.005f, 0.3f + 0.07f * float(i)}), 3, 6);
  Paint(m, grey);
  PistolGrip(m, {-0.03f, -0.045f}, {-0.06f, -0.168f}, 0.018f, 0.022f);
  Bar(m, {-0.17f, -0.02f}, {-0.48f, -0.03f}, 0.04f, 0.042f, 0.025f, 4.0f);
  Bar(m, {-0.49f, -0.005f}, {-0.5f, -0.186f}, 0.036f, 0.034f, 0.025f, 4.0f);
  Paint(m, kBlack);
  m.Box({0.06f, 0.2f, 0.04f}, Place::At({0, -0.09f, -0.53f}), 0.012f);  // thick recoil pad
  // Carry handle over the action.
  m.Box({0.016f, 0.012f, 0.14f}, Place::At({0, 0.075f, -0.07f}), 0.004f);
  for (float z : {-0.13f, -0.01f}) m.Box({0.014f, 0.04f, 0.014f}, Place::At({0, 0.055f, z}));
  Paint(m, kBlued);
  Tube(m, 0.57f, 1.1f, 0.022f, 0.02f, 0, 0, 12);
  MuzzleBrake(m, 1.1f, 0.022f, 0.13f);
  TriggerGuard(m, 0.0f, -0.065f, kBlack);
  AddScope(m, {0.115f, 0.02f, 0.42f, 0.018f, 0.03f, 0.022f, 0, kBlack, true});
  Paint(m, kBlack);
  for (float z : {-0.1f, 0.13f}) m.Box({0.02f, 0.06f, 0.02f}, Place::At({0, 0.08f, z}));
  Bipod(m, 0.52f, -0.045f, 0.3f);
  Split(b, m);
  b.bolt = BoltHandle(7, 0.02f, 0.075f, kBlued, kBlack);
  b.magazine = BoxMagazine(7, {0.036f, 0.1f, 0.13f}, 0, kBlack);
  b.at = {{0, 0.01f, -0.12f}, {0, -0.055f, 0.08f}, {0.04f, 0.05f, 0.04f}, {0, 0, 1.23f},
          {0.0f, -0.085f, -0.07f}, {0, -0.06f, 0.36f}, kThrow, 0.075f, true};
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

// A rifle made at most once for whatever of it is not kept yet (its layout, the pieces the cache
// lacks), so showing it the first time does not make the whole rifle once per piece.
class Making {
 public:
  explicit Making(int n) : n_(n) {}
  Built& built() {
    if (!built_) built_ = Make(n_);
    return *built_;
  }

 private:
  int n_;
  std::optional<Built> built_;
};

// Where a rifle's pieces sit, kept from its first making; its meshes are not kept here (the
// cache holds the ones shown, and the device may hold their only copy).
const RifleLayout& LayoutOf(int n, Making* making = nullptr) {
  static std::mutex mutex;
  static std::array<std::optional<RifleLayout>, kRifleCount> all;
  std::lock_guard lock(mutex);
  std::optional<RifleLayout>& at = all[std::size_t(n - 1)];
  if (!at) at = making ? making->built().at : Make(n).at;
  return *at;
}

MeshPtr Part(int n, const char* part, Mesh Built::*member, Making& making) {
  return CachedMesh(Key(n, part), [n, member] { return Make(n).*member; },
                    [&making, member] { return std::move(making.built().*member); });
}

// ---------------------------------------------------------------- hands

const Color kSleeve{0.32f, 0.33f, 0.22f};
const Color kGlove{0.27f, 0.23f, 0.18f};
const Color kGloveSeam{0.17f, 0.14f, 0.11f};

// A finger of three joints, each a little thinner, the knuckles shading darker.
void Finger(MeshBuilder& m, std::initializer_list<Vector3> joints, float radius) {
  const Vector3* p = joints.begin();
  for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
    const float r0 = radius * (1.0f - 0.12f * float(i)), r1 = radius * (1.0f - 0.12f * float(i + 1));
    m.colour(i == 0 ? kGlove : Mix(kGlove, kGloveSeam, 0.25f * float(i)));
    m.Limb(p[i], p[i + 1], r0, r1, 6);
  }
}

// The sleeve from the wrist back to the elbow, with the glove's cuff over its end.
void Sleeve(MeshBuilder& m, Vector3 wrist, Vector3 elbow) {
  m.colour(kGloveSeam);
  m.Limb(wrist, wrist + (elbow - wrist).normalized() * 0.04f, 0.027f, 0.03f, 10);
  m.colour(kSleeve);
  VertexRange cloth = m.Limb(wrist + (elbow - wrist).normalized() * 0.03f, elbow, 0.038f, 0.056f, 10);
  // Folds of the cloth catch the light in bands.
  m.Shade(cloth, [](Vector3 p, Vector3, Color c) { return Scaled(c, 0.88f + 0.12f * std::sin(p.z * 60.0f + p.y * 25.0f)); });
}

MeshPtr RightArm() {
  return CachedMesh("rifle/ArmR", [] {
    MeshBuilder m("rifle/ArmR");
    // The hand wraps the pistol grip: back of the hand on the right, fingers round the front to the
    // left, the thumb over the top and the forefinger along the guard to the trigger.
    m.colour(kGlove);
    m.Box({0.03f, 0.08f, 0.07f}, Place::At({0.03f, 0.0f, 0.0f}, {-15, 0, 4}), 0.012f);
    m.Ellipsoid({0.014f, 0.042f, 0.016f}, Place::At({0.03f, 0.005f, 0.03f}, {-15, 0, 0}), 4, 8);  // knuckles
    for (float y : {0.008f, -0.014f, -0.034f})
      Finger(m, {{0.03f, y, 0.03f}, {0.012f, y - 0.002f, 0.048f}, {-0.012f, y - 0.004f, 0.04f}, {-0.024f, y - 0.006f, 0.02f}},
             y < -0.03f ? 0.0085f : 0.0095f);
    Finger(m, {{0.03f, 0.03f, 0.03f}, {0.022f, 0.038f, 0.055f}, {0.01f, 0.038f, 0.072f}}, 0.0095f);
    Finger(m, {{0.022f, 0.025f, -0.015f}, {0.0f, 0.048f, 0.0f}, {-0.018f, 0.048f, 0.025f}}, 0.011f);
    Sleeve(m, {0.03f, -0.025f, -0.045f}, {0.13f, -0.2f, -0.42f});
    return m.Build();
  });
}

MeshPtr LeftArm() {
  return CachedMesh("rifle/ArmL", [] {
    MeshBuilder m("rifle/ArmL");
    // The palm cradles the fore-end from below: fingers up its left side, the thumb up the right.
    m.colour(kGlove);
    m.Box({0.064f, 0.026f, 0.085f}, Place::At({0, -0.018f, 0}), 0.011f);
    for (int i = 0; i < 4; ++i) {
      const float z = 0.033f - 0.021f * float(i), r = i == 3 ? 0.0085f : 0.0095f;
      Finger(m, {{-0.028f, -0.012f, z}, {-0.038f, 0.008f, z + 0.003f}, {-0.033f, 0.028f, z + 0.004f}, {-0.022f, 0.036f, z + 0.004f}}, r);
    }
    Finger(m, {{0.026f, -0.012f, -0.025f}, {0.036f, 0.012f, 0.0f}, {0.03f, 0.03f, 0.022f}}, 0.011f);
    Sleeve(m, {-0.012f, -0.032f, -0.04f}, {-0.2f, -0.24f, -0.3f});
    return m.Build();
  });
}

engine::GameObject& Child(engine::GameObject& parent, const char* name, Vector3 at, Vector3 euler = {}) {
  return AddPart(parent, name, at, euler);
}

}  // namespace

std::span<const std::string_view> RifleDisplayNames() { return kNames; }

const RifleLayout& RifleLayoutOf(int n) { return LayoutOf(n < 1 || n > kRifleCount ? 1 : n); }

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
  Making making(number);
  const RifleLayout& at = LayoutOf(number, &making);
  AttachMesh(model, Part(number, "Model", &Built::model, making), false, MetalMaterial());
  // The stock and the pads ride on the model where it stands, each in its own material.
  for (auto [name, member, material] : {std::tuple{"Stock", &Built::stock, StockMaterial()},
                                        std::tuple{"Pads", &Built::pads, ModelMaterial()}})
    if (MeshPtr mesh = Part(number, name, member, making); !mesh->empty()) AttachMesh(Child(model, name, {}), mesh, false, material);
  engine::GameObject& boltMount = Child(model, "BoltMount", at.bolt);
  AttachMesh(Child(boltMount, "Bolt", {}), Part(number, "Bolt", &Built::bolt, making), false, MetalMaterial());
  engine::GameObject& magazineMount = Child(model, "MagazineMount", at.magazine);
  AttachMesh(Child(magazineMount, "Magazine", {}), Part(number, "Magazine", &Built::magazine, making), false, MetalMaterial());
  engine::GameObject& shell = Child(model, "ShellSpawn", at.shell, at.shellEuler);
  engine::GameObject& muzzle = Child(model, "Muzzle", at.muzzle);
  // The flash and the smoke of a shot, shrunk to nothing until the "Shoot" clip blows them up.
  for (auto [name, mesh, material] : {std::tuple{"Flash", MuzzleFlashMesh(), FlashMaterial()},
                                      std::tuple{"Smoke", MuzzleSmokeMesh(), SmokeMaterial()}}) {
    engine::GameObject& effect = Child(muzzle, name, {});
    effect.transform().setLocalScale(Vector3::zero());
    AttachMesh(effect, mesh, false, material);
  }
  engine::GameObject& right = Child(model, "ArmR", at.rightHand);
  engine::GameObject& left = Child(model, "ArmL", at.leftHand);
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
    Paint(m, {0.86f, 0.66f, 0.3f});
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
    Paint(m, {0.74f, 0.45f, 0.22f});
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

MeshPtr MuzzleFlashMesh() {
  return CachedMesh("rifle/MuzzleFlash", [] {
    MeshBuilder m("rifle/MuzzleFlash");
    const Color core{1.0f, 0.98f, 0.9f, 1.0f}, hot{1.0f, 0.82f, 0.36f, 0.95f}, edge{1.0f, 0.5f, 0.12f, 0.0f};
    // Petals round the bore and a long tongue forward, white at the root, orange and clear at the tips.
    for (int i = 0; i < 5; ++i) {
      const float a = float(i) * 2.0f * engine::Mathf::PI / 5.0f + 0.3f;
      const Vector3 out{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
      const float reach = i % 2 ? 0.08f : 0.12f;
      m.Sliver({out * 0.004f - across * 0.012f, out * 0.004f + across * 0.012f, out * reach + Vector3{0, 0, 0.04f}},
               Vector3{0, 0, -1}, {core, core, edge});
    }
    for (float turn : {0.0f, 60.0f, 120.0f}) {
      const Vector3 side = engine::Quaternion::Euler(0, 0, turn) * Vector3{1, 0, 0};
      m.Sliver({side * -0.016f, side * 0.016f, side * 0.03f + Vector3{0, 0, 0.08f}, Vector3{0, 0, 0.24f},
                side * -0.03f + Vector3{0, 0, 0.08f}},
               engine::Quaternion::Euler(0, 0, turn) * Vector3{0, 1, 0}, {core, core, hot, edge, hot});
    }
    return m.Build();
  });
}

MeshPtr MuzzleSmokeMesh() {
  return CachedMesh("rifle/MuzzleSmoke", [] {
    MeshBuilder m("rifle/MuzzleSmoke");
    Rng rng(77);
    // A few soft grey billows drifting ahead of the muzzle.
    for (int i = 0; i < 6; ++i) {
      const float g = rng.Range(0.66f, 0.82f), r = rng.Range(0.035f, 0.065f) * (1.0f + 0.15f * float(i));
      m.colour({g, g, g * 1.03f, 1});
      m.Blob({r, r * 0.85f, r * 1.2f}, 1, 0.2f, rng.Next(), false,
             Place::At({rng.Range(-0.03f, 0.03f), rng.Range(-0.01f, 0.035f), 0.03f + 0.045f * float(i)}));
    }
    return m.Build();
  });
}

void BuildShellCase(engine::GameObject& object) { AttachMesh(object, ShellCaseMesh()); }
void BuildBullet(engine::GameObject& object) { AttachMesh(object, BulletMesh()); }

int RifleTriangleCount(int number) {
  if (number < 1 || number > kRifleCount) return 0;
  int total = 0;
  Making making(number);
  for (const MeshPtr& mesh : {Part(number, "Model", &Built::model, making), Part(number, "Stock", &Built::stock, making),
                              Part(number, "Pads", &Built::pads, making), Part(number, "Bolt", &Built::bolt, making),
                              Part(number, "Magazine", &Built::magazine, making), RightArm(), LeftArm()})
    total += int(mesh->indexCount() / 3);
  return total;
}

}  // namespace content
