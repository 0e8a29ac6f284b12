/*
 * Builds the animals of the game as jointed models, one shared mesh per species. The Quad and Bird
 * functions each shape one part from simple solids around its joint's origin, taking sizes from
 * the species' rig and colours from its coat. MakerForJoint picks the function for a joint, Part
 * gives the result coarser versions for distance, and ModelMesh merges the parts and caches them.
 * BuildAnimal then makes the joint objects, a tinted material, the renderer and the animation, and
 * returns collider measurements that AttachCollider can turn into components. Joints have to exist
 * before the renderer looks them up, and its part list has to keep the merged mesh's order.
 */
#include "content/AnimalModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/AnimalClips.h"
#include "content/MeshCache.h"
#include "content/MeshSimplify.h"
#include "content/ModelParts.h"
#include "content/Noise.h"
#include "content/Primitives.h"
#include "platform/render/PartsRenderer.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vector2;
using engine::Vector3;

namespace {

// ShadeCoat blends the first three colours by the direction a surface faces. The others are
// painted on by the part builders, and what accent and extra stand for changes with the species.
struct Coat {
  Color main, back, belly;
  Color dark = {0.08f, 0.07f, 0.06f};  // nose, hooves, eyes
  Color accent = {0.9f, 0.9f, 0.88f};  // species' own: rump patch, mane, tusks, muzzle
  Color extra = {0.5f, 0.5f, 0.5f};    // antlers, inner ear, tail tuft
};

// Each row fills Coat in the order of its fields, so a field added or moved there shifts the
// colours of every species without an error.
Coat CoatOf(Species s) {
  switch (s) {
    case Species::Stag:
      return {{0.52f, 0.34f, 0.2f}, {0.4f, 0.26f, 0.15f}, {0.76f, 0.63f, 0.46f}, {0.1f, 0.08f, 0.07f},
              {0.9f, 0.83f, 0.68f}, {0.8f, 0.74f, 0.6f}};
    case Species::Rabbit:
      return {{0.56f, 0.47f, 0.37f}, {0.45f, 0.37f, 0.29f}, {0.92f, 0.9f, 0.86f}, {0.06f, 0.05f, 0.05f},
              {0.97f, 0.96f, 0.94f}, {0.86f, 0.66f, 0.62f}};
    case Species::Wolf:
      return {{0.45f, 0.43f, 0.4f}, {0.26f, 0.25f, 0.24f}, {0.78f, 0.75f, 0.69f}, {0.06f, 0.06f, 0.06f},
              {0.88f, 0.86f, 0.8f}, {0.22f, 0.21f, 0.2f}};
    case Species::Boar:
      return {{0.4f, 0.32f, 0.25f}, {0.24f, 0.19f, 0.15f}, {0.46f, 0.39f, 0.32f}, {0.07f, 0.06f, 0.05f},
              {0.95f, 0.93f, 0.85f}, {0.55f, 0.43f, 0.4f}};
    case Species::Bear:
      return {{0.38f, 0.25f, 0.15f}, {0.29f, 0.19f, 0.11f}, {0.42f, 0.3f, 0.19f}, {0.05f, 0.04f, 0.04f},
              {0.56f, 0.43f, 0.31f}, {0.75f, 0.7f, 0.6f}};
    case Species::Lion:
      return {{0.8f, 0.62f, 0.38f}, {0.72f, 0.54f, 0.32f}, {0.9f, 0.8f, 0.62f}, {0.35f, 0.2f, 0.16f},
              {0.45f, 0.27f, 0.12f}, {0.2f, 0.12f, 0.06f}};
    case Species::Duck:
      return {{0.7f, 0.7f, 0.68f}, {0.5f, 0.47f, 0.42f}, {0.82f, 0.82f, 0.8f}, {0.05f, 0.05f, 0.05f},
              {0.06f, 0.4f, 0.18f}, {0.95f, 0.5f, 0.1f}};
    case Species::Eagle:
      return {{0.27f, 0.17f, 0.09f}, {0.22f, 0.14f, 0.08f}, {0.32f, 0.21f, 0.11f}, {0.05f, 0.04f, 0.03f},
              {0.96f, 0.96f, 0.93f}, {0.95f, 0.75f, 0.15f}};
  }
  // Reached only by a value that has no case above. The switch has no default label, so a compiler
  // that checks enum switches can point out a species without a coat.
  return {};
}

// An S-shaped ramp from 0 at e0 to 1 at e1. The edges may also run downwards: with -0.15 and
// -0.75, x = -0.45 gives t = 0.5 and a result of 0.5, and anything below -0.75 gives 1. They must
// not be equal, as the difference is the divisor.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Darker along the back, lighter on the belly, a little grain everywhere.
void ShadeCoat(MeshBuilder& m, VertexRange r, const Coat& c) {
  // The colour passed in is ignored, so this replaces whatever the range was painted with.
  // Markings such as the stag's rump patch have to be shaded after it.
  m.Shade(r, [&](Vector3 p, Vector3 n, Color) {
    // Belly colour starts where the normal dips below -0.15 and back colour where it rises above
    // 0.45. The two ranges don't overlap, so flanks facing sideways keep the main colour.
    Color col = Mix(c.main, c.belly, Smooth(-0.15f, -0.75f, n.y));
    col = Mix(col, c.back, Smooth(0.45f, 0.95f, n.y));
    // The grain runs from 0.96 to 1.04 and depends on position alone, so building the same part
    // again gives the same pattern.
    float grain = 0.96f + 0.08f * std::fabs(std::sin(p.x * 91.0f + p.y * 57.0f + p.z * 73.0f));
    return Scaled(col, grain);
  });
}

// Gives names such as "animal/<species>/Body". ModelMesh also uses one as its cache key, so two
// different meshes must not share a part name.
std::string Key(Species s, const char* part) { return std::string("animal/") + std::string(SpeciesName(s)) + "/" + part; }

// ---------------------------------------------------------------- four-legged animals

Mesh QuadBody(Species s, float detail) {
  // The Quad builders need the rig's four-legged dimensions, so they are for those species only.
  // MakerForJoint keeps birds away from them by testing IsBird first.
  const QuadrupedDims& d = RigOf(s).quad.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Body"));
  m.detail(detail);
  m.colour(c.main);
  VertexRange torso = m.Ellipsoid(d.torso, {}, 9, 14);
  ShadeCoat(m, torso, c);
  VertexRange chest = m.Ellipsoid(d.chestRadii, Place::At(d.chestAt), 8, 12);
  ShadeCoat(m, chest, c);
  VertexRange rump = m.Ellipsoid(d.rumpRadii, Place::At(d.rumpAt), 8, 12);
  ShadeCoat(m, rump, c);
  if (s == Species::Stag) {
    // The pale rump patch around the tail.
    m.Shade(rump, [&](Vector3 p, Vector3, Color col) {
      // Positions are in the body joint's space, after placement, which is why the rump's own
      // centre is part of both edges. The tail end lies towards -Z: the patch starts at 0.55 of
      // the radius behind the centre and is full at 0.9. The second factor fades it out downwards,
      // to nothing at 0.2 below the joint.
      float k = Smooth(d.rumpAt.z - d.rumpRadii.z * 0.55f, d.rumpAt.z - d.rumpRadii.z * 0.9f, p.z);
      return Mix(col, c.accent, k * Smooth(-0.2f, 0.0f, p.y));
    });
  }
  if (s == Species::Boar) {
    // The bristly ridge along the spine that makes the boar's humped outline.
    m.colour(c.back);
    VertexRange ridge = m.Blob({0.07f, 0.1f, 0.42f}, 1, 0.18f, 11, true, Place::At({0, 0.27f, 0.08f}, {-6, 0, 0}));
    // Runs from 0.6 on faces looking down to 1.1 on those looking up, which sets the ridge off
    // from the back beneath it.
    m.Shade(ridge, [&](Vector3, Vector3 n, Color col) { return Scaled(col, 0.85f + 0.25f * n.y); });
  }
  if (s == Species::Bear) {
    m.colour(c.main);
    VertexRange hump = m.Ellipsoid({0.26f, 0.2f, 0.3f}, Place::At({0, 0.3f, 0.3f}), 6, 10);
    ShadeCoat(m, hump, c);
  }
  if (s == Species::Lion) {
    // The mane runs back over the shoulders.
    m.colour(c.accent);
    VertexRange mane = m.Blob({0.24f, 0.3f, 0.3f}, 1, 0.2f, 7, false, Place::At({0, 0.08f, 0.5f}));
    m.Shade(mane, [&](Vector3, Vector3 n, Color col) { return Scaled(col, 0.8f + 0.3f * std::max(0.0f, n.y)); });
  }
  return m.Build();
}

Mesh QuadNeck(Species s, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Neck"));
  m.detail(detail);
  m.colour(c.main);
  // The neck runs along +Z and starts a little behind its joint, so its wide end stays sunk in the
  // body when the joint turns.
  VertexRange neck = m.Limb({0, 0, -d.neckRadiusBase * 0.3f}, {0, 0, d.neckLength}, d.neckRadiusBase, d.neckRadiusTop, 10);
  ShadeCoat(m, neck, c);
  if (s == Species::Stag) {
    // A rough dark mane under the throat.
    m.colour(Mix(c.main, c.back, 0.6f));
    m.Blob({0.09f, 0.1f, d.neckLength * 0.35f}, 1, 0.25f, 3, true, Place::At({0, -0.05f, d.neckLength * 0.35f}));
  }
  if (s == Species::Wolf) {
    m.colour(Mix(c.main, c.belly, 0.4f));
    VertexRange ruff = m.Blob({0.15f, 0.16f, 0.14f}, 1, 0.2f, 5, false, Place::At({0, -0.01f, d.neckLength * 0.45f}));
    ShadeCoat(m, ruff, c);
  }
  if (s == Species::Lion) {
    m.colour(c.accent);
    VertexRange mane = m.Blob({0.27f, 0.3f, d.neckLength * 0.75f}, 1, 0.22f, 9, false, Place::At({0, 0.03f, d.neckLength * 0.5f}));
    // Shaded by height above the joint, not by normal: everything at or below it gets 0.75, and a
    // point 0.3 above gets 0.93.
    m.Shade(mane, [&](Vector3 p, Vector3, Color col) { return Scaled(col, 0.75f + 0.6f * std::max(0.0f, p.y)); });
  }
  return m.Build();
}

// Serves four-legged animals and birds alike; skull holds the ellipsoid's radii. The offsets 0.8,
// 0.3 and 0.45 put each centre at about 0.97 of the way to the surface (0.64 + 0.09 + 0.2025 =
// 0.9325, then the root), so the eye is half sunk and half bulging.
void Eyes(MeshBuilder& m, Vector3 skullCentre, Vector3 skull, float radius, Color colour) {
  m.colour(colour);
  for (float side : {-1.0f, 1.0f})
    m.Ellipsoid({radius, radius, radius},
                Place::At(skullCentre + Vector3{side * skull.x * 0.8f, skull.y * 0.3f, skull.z * 0.45f}), 4, 6);
}

void Antlers(MeshBuilder& m, const QuadrupedDims& d, const Coat& c) {
  // QuadHead centres the skull at 0.15 of its height radius, so its crown is at 1.15. Starting the
  // antlers at 1.0 sinks their roots into the head.
  Vector3 top{0, d.skull.y * 1.0f, d.skull.z * 0.5f};
  for (float s : {-1.0f, 1.0f}) {
    Vector3 b0 = top + Vector3{s * 0.045f, 0, 0};
    // The points of one main beam from root to tip, mirrored by s. The radii below pair with them
    // one to one, so neighbouring segments meet at the same thickness.
    std::array<Vector3, 5> beam{b0, b0 + Vector3{s * 0.14f, 0.22f, -0.07f}, b0 + Vector3{s * 0.27f, 0.44f, -0.16f},
                                b0 + Vector3{s * 0.31f, 0.66f, -0.12f}, b0 + Vector3{s * 0.26f, 0.84f, 0.0f}};
    std::array<float, 5> r{0.04f, 0.033f, 0.027f, 0.021f, 0.011f};  // thick enough to read at 100 m
    m.colour(Mix(c.extra, c.back, 0.4f));
    m.Ellipsoid({0.048f, 0.026f, 0.048f}, Place::At(b0), 4, 6);  // the burr at the base
    for (std::size_t i = 0; i + 1 < beam.size(); ++i) {
      // The segments get 0, 0.25, 0.5 and 0.75 of the accent colour, so the beam pales towards its
      // tip. The tines below are painted in the full accent.
      m.colour(Mix(c.extra, c.accent, float(i) / 4.0f));
      m.Limb(beam[i], beam[i + 1], r[i], r[i + 1], 6);
    }
    m.colour(c.accent);
    Vector3 brow = b0 + Vector3{s * 0.03f, 0.05f, 0.0f};
    // Every tine starts on the beam's centre line or close to it, so its root is hidden inside.
    // The last two share beam[3], one leaning outwards and one inwards, and make the fork at the
    // top.
    m.Limb(brow, brow + Vector3{s * 0.05f, 0.08f, 0.22f}, 0.026f, 0.009f, 5);
    m.Limb(beam[1], beam[1] + Vector3{s * 0.02f, 0.08f, 0.18f}, 0.023f, 0.008f, 5);
    m.Limb(beam[2], beam[2] + Vector3{s * 0.01f, 0.1f, 0.17f}, 0.02f, 0.008f, 5);
    m.Limb(beam[3], beam[3] + Vector3{s * 0.1f, 0.15f, 0.04f}, 0.017f, 0.007f, 5);
    m.Limb(beam[3], beam[3] + Vector3{-s * 0.04f, 0.15f, 0.09f}, 0.017f, 0.007f, 5);
  }
}

Mesh QuadHead(Species s, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Head"));
  m.detail(detail);
  // The skull's centre lies 0.6 of its length radius ahead of the joint, so its rear reaches 0.4
  // behind it and overlaps the end of the neck.
  const Vector3 skullAt{0, d.skull.y * 0.15f, d.skull.z * 0.6f};
  m.colour(c.main);
  VertexRange skull = m.Ellipsoid(d.skull, Place::At(skullAt), 8, 12);
  ShadeCoat(m, skull, c);
  // The snout runs forward and a little down from the front of the skull.
  const Vector3 snoutFrom{0, -d.skull.y * 0.12f, skullAt.z + d.skull.z * 0.35f};
  // The snout drops 0.18 for each unit forward, about ten degrees. Its start lies inside the
  // skull, so no gap shows where they meet.
  const Vector3 snoutTo = snoutFrom + Vector3{0, -d.snoutLength * 0.18f, d.snoutLength};
  Color snoutColour = c.main;
  // The order counts: the next two lines replace this choice for the lion and the wolf, so in the
  // end only the bear keeps the accent colour.
  if (s == Species::Wolf || s == Species::Bear || s == Species::Lion) snoutColour = c.accent;
  if (s == Species::Lion) snoutColour = {0.92f, 0.85f, 0.72f};
  if (s == Species::Wolf) snoutColour = Mix(c.main, c.belly, 0.5f);
  m.colour(snoutColour);
  VertexRange snout = m.Limb(snoutFrom, snoutTo, d.snoutRadiusBase, d.snoutRadiusTip, 10, {1.0f, 0.85f});
  m.Shade(snout, [&](Vector3, Vector3 n, Color col) { return Mix(col, c.belly, 0.4f * Smooth(-0.2f, -0.8f, n.y)); });
  // Nose.
  if (s == Species::Boar) {
    m.colour(c.extra);
    // A frustum rises along +Y from its base, so a quarter turn about X makes this disc face
    // forward.
    m.Frustum(d.snoutRadiusTip * 1.05f, d.snoutRadiusTip * 0.95f, 0.03f,
              Place::At(snoutTo + Vector3{0, 0, d.snoutRadiusTip * 0.5f}, {90, 0, 0}), 10);
    m.colour(c.accent);
    for (float side : {-1.0f, 1.0f}) {
      // Each tusk is two limbs that meet at mid with the same radius: first outwards and up, then
      // more steeply up and slightly back. The root lies behind the snout's end, where the snout
      // covers part of it.
      Vector3 root = snoutTo + Vector3{side * d.snoutRadiusTip * 0.9f, -d.snoutRadiusTip * 0.4f, -0.05f};
      Vector3 mid = root + Vector3{side * 0.025f, 0.03f, 0.03f};
      m.Limb(root, mid, 0.016f, 0.011f, 5);
      m.Limb(mid, mid + Vector3{side * 0.01f, 0.04f, -0.01f}, 0.011f, 0.003f, 5);
    }
  } else {
    m.colour(s == Species::Rabbit ? c.extra : c.dark);
    float nr = d.snoutRadiusTip * (s == Species::Rabbit ? 0.45f : 0.6f);
    m.Ellipsoid({nr * 1.2f, nr * 0.8f, nr * 0.8f},
                Place::At(snoutTo + Vector3{0, d.snoutRadiusTip * 0.3f, d.snoutRadiusTip * 0.75f}), 4, 8);
  }
  // The floor keeps small heads from getting eyes too tiny to see. It takes over when skull.y is
  // below about 0.057, or 0.033 for the rabbit with its larger factor.
  float eye = std::max(0.008f, d.skull.y * (s == Species::Rabbit ? 0.24f : 0.14f));
  Eyes(m, skullAt, d.skull, eye, s == Species::Lion ? Color{0.45f, 0.32f, 0.1f} : c.dark);
  if (s == Species::Stag) Antlers(m, d, c);
  if (s == Species::Lion) {
    // The mane frames the face: a shaggy collar behind the eyes and under the chin.
    m.colour(c.accent);
    VertexRange mane = m.Blob({d.skull.x * 2.0f, d.skull.y * 2.0f, d.skull.z * 0.75f}, 1, 0.22f, 21, false,
                              Place::At({0, -d.skull.y * 0.15f, d.skull.z * 0.15f}));
    m.Shade(mane, [&](Vector3 p, Vector3 n, Color col) {
      // Distance from the head's Z axis, measured in skull widths. Hair next to the face keeps the
      // accent colour and darkens from 1.2 to 1.9, close to the mane's nominal half width of 2.0.
      float outer = Smooth(d.skull.x * 1.2f, d.skull.x * 1.9f, std::sqrt(p.x * p.x + p.y * p.y));
      return Scaled(Mix(col, {0.3f, 0.17f, 0.08f}, outer), 0.85f + 0.25f * std::max(0.0f, n.y));
    });
  }
  if (s == Species::Wolf) {
    m.colour(Mix(c.main, c.belly, 0.6f));
    for (float side : {-1.0f, 1.0f})
      m.Ellipsoid({0.05f, 0.06f, 0.06f}, Place::At(skullAt + Vector3{side * d.skull.x * 0.75f, -0.03f, -0.01f}), 5, 8);
  }
  return m.Build();
}

Mesh QuadJaw(Species s, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Jaw"));
  m.detail(detail);
  m.colour(s == Species::Lion ? Color{0.92f, 0.85f, 0.72f} : Mix(c.main, c.belly, 0.6f));
  // The centre is half a length ahead and the radius is half a length, so the jaw spans from its
  // joint to jawLength and swings open about its rear end.
  m.Ellipsoid({d.snoutRadiusTip * 0.85f, std::max(0.01f, d.skull.y * 0.18f), d.jawLength * 0.5f},
              Place::At({0, -0.005f, d.jawLength * 0.5f}), 5, 8);
  if (s == Species::Wolf || s == Species::Bear || s == Species::Lion) {
    // Fangs show when the jaw drops.
    m.colour({0.95f, 0.93f, 0.86f});
    // A top radius of zero turns the frustum into an upright cone. The fangs belong to the jaw's
    // mesh, so they move down with it.
    for (float side : {-1.0f, 1.0f})
      m.Frustum(d.snoutRadiusTip * 0.12f, 0, d.snoutRadiusTip * 0.5f,
                Place::At({side * d.snoutRadiusTip * 0.5f, d.skull.y * 0.1f, d.jawLength * 0.85f}), 5);
  }
  return m.Build();
}

// Both ears use this shape, since MakerForJoint passes no side. It has to stay symmetric across X;
// any difference between left and right must come from the joints.
Mesh QuadEar(Species s, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Ear"));
  m.detail(detail);
  const Vector3 e = d.earSize;
  m.colour(c.main);
  if (s == Species::Wolf || s == Species::Boar) {
    // The cone is round with radius e.x / 2, then scaled in depth so that its radius along Z
    // becomes e.z. With e.x = 0.08 and e.z = 0.02 the scale is 0.5.
    VertexRange ear = m.Frustum(e.x * 0.5f, 0, e.y, Place{{}, {}, {1, 1, e.z / (e.x * 0.5f)}}, 8);
    m.Shade(ear, [&](Vector3 p, Vector3, Color col) { return Mix(col, c.back, Smooth(0, e.y, p.y) * 0.6f); });
  } else {
    // With its centre at 0.45 of the height and a radius of 0.5, the ear spans -0.05 to 0.95 of
    // e.y. The root is buried in the head, and the rabbit's dark tip is complete exactly at the
    // top.
    VertexRange ear = m.Ellipsoid({e.x * 0.5f, e.y * 0.5f, e.z * 0.5f}, Place::At({0, e.y * 0.45f, 0}), 6, 10);
    m.Shade(ear, [&](Vector3 p, Vector3 n, Color col) {
      Color inner = n.z > 0.3f ? Mix(col, c.extra, 0.6f) : col;  // the front of the ear is paler
      if (s == Species::Rabbit) inner = Mix(inner, c.dark, Smooth(e.y * 0.75f, e.y * 0.95f, p.y));
      return inner;
    });
  }
  return m.Build();
}

// Tails hang down -Y from their joint, and how they are carried is left to the joint's angles.
// Among the four-legged species, only the bear falls to the default case.
Mesh QuadTail(Species s, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Tail"));
  m.detail(detail);
  switch (s) {
    case Species::Rabbit:
      m.colour(c.accent);
      m.Ellipsoid({d.tailRadius, d.tailRadius, d.tailRadius}, Place::At({0, -d.tailLength * 0.5f, 0}), 5, 8);
      break;
    case Species::Wolf: {
      m.colour(c.main);
      VertexRange tail = m.Ellipsoid({d.tailRadius * 0.9f, d.tailLength * 0.5f, d.tailRadius},
                                     Place::At({0, -d.tailLength * 0.5f, 0}), 7, 10);
      m.Shade(tail, [&](Vector3 p, Vector3, Color col) {
        // The dark tip fades in over the stretch from 75 to 95 percent of the tail's length; both
        // edges are negative because the tail hangs down.
        return Mix(col, c.extra, Smooth(-d.tailLength * 0.75f, -d.tailLength * 0.95f, p.y));
      });
      break;
    }
    case Species::Lion:
      m.colour(c.main);
      m.Limb({0, 0, 0}, {0, -d.tailLength, 0}, d.tailRadius, d.tailRadius * 0.7f, 6);
      m.colour(c.extra);
      // The tuft reaches 0.05 back up from the tail's end, so it swallows the thin end of the limb
      // instead of touching it at a point.
      m.Ellipsoid({0.045f, 0.08f, 0.045f}, Place::At({0, -d.tailLength - 0.03f, 0}), 5, 8);
      break;
    case Species::Boar:
      m.colour(c.back);
      m.Limb({0, 0, 0}, {0, -d.tailLength, 0}, d.tailRadius, d.tailRadius * 0.8f, 5);
      m.Ellipsoid({0.02f, 0.04f, 0.015f}, Place::At({0, -d.tailLength - 0.02f, 0}), 4, 6);
      break;
    case Species::Stag:
      m.colour(c.main);
      m.Ellipsoid({d.tailRadius, d.tailLength * 0.5f, d.tailRadius * 0.6f}, Place::At({0, -d.tailLength * 0.45f, 0}), 5, 8);
      break;
    default:
      m.colour(c.main);
      m.Ellipsoid({d.tailRadius, d.tailLength * 0.6f, d.tailRadius}, Place::At({0, -d.tailLength * 0.4f, 0}), 5, 8);
      break;
  }
  return m.Build();
}

// Left and right legs share this shape. It begins above the joint to stay rooted in the body, and
// ends at the knee with rKnee, the radius QuadLowerLeg starts from, so the two halves meet without
// a step.
Mesh QuadUpperLeg(Species s, bool front, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const LegDims& l = front ? d.front : d.hind;
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, front ? "UpperFront" : "UpperHind"));
  m.detail(detail);
  m.colour(c.main);
  VertexRange leg = m.Limb({0, l.rTop * 0.4f, 0}, {0, -l.upper, 0}, l.rTop, l.rKnee, 8, {0.8f, 1.0f});
  ShadeCoat(m, leg, c);
  return m.Build();
}

Mesh QuadLowerLeg(Species s, bool front, float detail) {
  const QuadrupedDims& d = RigOf(s).quad.value();
  const LegDims& l = front ? d.front : d.hind;
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, front ? "LowerFront" : "LowerHind"));
  m.detail(detail);
  Color legColour = s == Species::Stag || s == Species::Wolf ? Mix(c.main, c.belly, 0.3f) : c.main;
  if (s == Species::Bear) legColour = Scaled(c.main, 0.8f);
  m.colour(legColour);
  m.Limb({0, 0, 0}, {0, -l.lower + l.rAnkle * 0.7f, 0}, l.rKnee, l.rAnkle, 8, {0.85f, 1.0f});
  // The foot stands flat whatever the leg's rest angles.
  const float flat = -(l.upperRestX + l.lowerRestX);
  // Upper and lower leg both turn about X, so their rest angles add up and the foot gets the
  // opposite: 20 and -35 degrees leave -15, and the foot turns by 15. This holds for the rest
  // pose; when a clip bends the leg, the foot turns with it.
  const Place foot = Place::At({0, -l.lower, 0}, {flat, 0, 0});
  if (d.hooves) {
    m.colour(c.dark);
    // foot.Point carries offsets through the foot's own tilt, so the drop to the sole is straight
    // down at rest. The extra 0.01 of height makes the hoof overlap the leg above it.
    m.Frustum(d.footRadius, d.footRadius * 0.75f, d.footHeight + 0.01f,
              Place{foot.Point({0, -d.footHeight, 0.005f}), foot.rotation, {1, 1, 1.25f}}, 8);
  } else {
    m.colour(s == Species::Rabbit ? Mix(c.main, c.belly, 0.5f) : legColour);
    float length = s == Species::Rabbit && !front ? d.footRadius * 1.0f : d.footRadius * 1.3f;
    // The paw spans from 0.15 of footHeight above the ankle point to 1.05 below it, which hides
    // the joint, and is shifted forward so that the toes reach further than the heel.
    m.Ellipsoid({d.footRadius, d.footHeight * 0.6f, length},
                Place{foot.Point({0, -d.footHeight * 0.45f, d.footRadius * 0.35f}), foot.rotation, Vector3::one()}, 5, 8);
    if (s == Species::Bear || s == Species::Lion) {
      m.colour(c.extra);
      // Three claws side by side near the front of the paw. Cones stand upright by default, so the
      // 80 degree turn points them almost straight ahead.
      for (int k = -1; k <= 1; ++k)
        m.Frustum(d.footRadius * 0.1f, 0, d.footRadius * 0.35f,
                  Place{foot.Point({float(k) * d.footRadius * 0.45f, -d.footHeight * 0.7f, d.footRadius * 1.5f}),
                        foot.rotation * engine::Quaternion::Euler(80, 0, 0), Vector3::one()},
                  4);
    }
  }
  return m.Build();
}

// ---------------------------------------------------------------- birds

Mesh BirdBody(Species s, float detail) {
  const BirdDims& b = RigOf(s).bird.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Body"));
  m.detail(detail);
  m.colour(c.main);
  VertexRange body = m.Ellipsoid(b.torso, {}, 9, 14);
  if (s == Species::Duck) {
    // The duck takes its own plumage in place of ShadeCoat, so it has no belly blend or grain.
    // Breast and rear are mixed in last, to cover the darker back as well.
    m.Shade(body, [&](Vector3 p, Vector3 n, Color) {
      Color col = Mix(c.main, c.back, Smooth(0.3f, 0.9f, n.y));
      col = Mix(col, {0.45f, 0.26f, 0.16f}, Smooth(b.torso.z * 0.35f, b.torso.z * 0.6f, p.z));  // chestnut breast
      col = Mix(col, {0.08f, 0.08f, 0.08f}, Smooth(-b.torso.z * 0.65f, -b.torso.z * 0.85f, p.z));  // black rear
      return col;
    });
  } else {
    ShadeCoat(m, body, c);
  }
  return m.Build();
}

Mesh BirdNeck(Species s, float detail) {
  const BirdDims& b = RigOf(s).bird.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Neck"));
  m.detail(detail);
  m.colour(c.accent);
  VertexRange neck = m.Limb({0, 0, -b.neckRadius * 0.5f}, {0, 0, b.neckLength}, b.neckRadius * 1.2f, b.neckRadius, 8);
  if (s == Species::Duck) {
    // The white collar of a drake.
    m.Shade(neck, [&](Vector3 p, Vector3, Color col) {
      // The ring has hard edges and spans 0.03 to 0.27 of the neck's length.
      return std::fabs(p.z - b.neckLength * 0.15f) < b.neckLength * 0.12f ? Color{0.95f, 0.95f, 0.95f} : col;
    });
  }
  return m.Build();
}

Mesh BirdHead(Species s, float detail) {
  const BirdDims& b = RigOf(s).bird.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Head"));
  m.detail(detail);
  const Vector3 at{0, b.head.y * 0.3f, b.head.z * 0.4f};
  m.colour(c.accent);
  VertexRange head = m.Ellipsoid(b.head, Place::At(at), 8, 12);
  m.Shade(head, [&](Vector3, Vector3 n, Color col) { return Scaled(col, 0.9f + 0.15f * n.y); });
  m.colour(c.extra);
  // This point lies inside the head's ellipsoid (0.15 and 0.8 of the radii), so either kind of
  // beak grows out of it without a gap.
  Vector3 beakRoot = at + Vector3{0, -b.head.y * 0.15f, b.head.z * 0.8f};
  if (s == Species::Duck) {
    // A flat broad bill.
    m.Ellipsoid({b.head.x * 0.55f, b.head.y * 0.2f, b.beakLength * 0.55f},
                Place::At(beakRoot + Vector3{0, -0.005f, b.beakLength * 0.45f}, {8, 0, 0}), 5, 8);
  } else {
    // A hooked beak.
    Vector3 mid = beakRoot + Vector3{0, 0.0f, b.beakLength * 0.65f};
    // Two limbs make the hook: a straight one over 0.65 of the length, then one that drops faster
    // than it advances and narrows almost to a point. They share a radius where they bend.
    m.Limb(beakRoot, mid, b.head.x * 0.42f, b.head.x * 0.3f, 8, {0.8f, 1.0f});
    m.Limb(mid, mid + Vector3{0, -b.beakLength * 0.35f, b.beakLength * 0.25f}, b.head.x * 0.3f, 0.004f, 6);
  }
  Eyes(m, at, b.head, b.head.y * 0.16f, s == Species::Eagle ? Color{0.85f, 0.7f, 0.2f} : c.dark);
  if (s == Species::Eagle) {
    // The pupils sit further out than the yellow eyes, at 0.88 of the head's half width against
    // 0.8, so that they aren't swallowed by them.
    m.colour(c.dark);
    for (float side : {-1.0f, 1.0f})
      m.Ellipsoid({0.008f, 0.008f, 0.008f}, Place::At(at + Vector3{side * b.head.x * 0.88f, b.head.y * 0.3f, b.head.z * 0.45f}), 3, 5);
  }
  return m.Build();
}

// Outlines of the wing halves, span along +x, leading edge towards +y.
std::vector<Vector2> InnerWing(const BirdDims& b) {
  // The outline starts at -0.02 to reach into the body. Its outer edge runs from 0.38 to -0.58 of
  // the chord, which OuterWing takes up at its own root; change one and the wing shows a step
  // where the halves meet.
  float w = b.innerSpan, ch = b.chord;
  return {{-0.02f, ch * 0.35f}, {w * 0.5f, ch * 0.42f}, {w, ch * 0.38f}, {w, -ch * 0.58f}, {w * 0.5f, -ch * 0.62f},
          {-0.02f, -ch * 0.5f}};
}

// The root starts at -0.01 to overlap the inner half. The eagle's tip alternates between far and
// near points, so this outline is not convex. Like the inner wing and the tail fan, it runs
// clockwise seen with +y up.
std::vector<Vector2> OuterWing(Species s, const BirdDims& b) {
  float w = b.outerSpan, ch = b.chord;
  if (s == Species::Duck)  // pointed, fast wings
    return {{-0.01f, ch * 0.38f}, {w * 0.55f, ch * 0.3f}, {w, ch * 0.05f}, {w * 0.85f, -ch * 0.2f},
            {w * 0.4f, -ch * 0.45f}, {-0.01f, -ch * 0.58f}};
  // Broad soaring wings ending in spread primaries.
  return {{-0.01f, ch * 0.38f},  {w * 0.5f, ch * 0.34f},  {w * 0.78f, ch * 0.26f}, {w * 1.0f, ch * 0.16f},
          {w * 0.84f, ch * 0.06f}, {w * 1.0f, -ch * 0.04f}, {w * 0.83f, -ch * 0.13f}, {w * 0.96f, -ch * 0.24f},
          {w * 0.78f, -ch * 0.3f}, {w * 0.86f, -ch * 0.42f}, {w * 0.55f, -ch * 0.52f}, {-0.01f, -ch * 0.56f}};
}

// side is -1 for left and 1 for right. A wing extends to one side of its joint, so unlike legs and
// ears the two need separate meshes.
Mesh BirdWing(Species s, bool tip, float side, float detail) {
  const BirdDims& b = RigOf(s).bird.value();
  const Coat c = CoatOf(s);
  std::string name = std::string(tip ? "WingTip" : "Wing") + (side < 0 ? "L" : "R");
  MeshBuilder m(Key(s, name.c_str()));
  m.detail(detail);
  const float thick = s == Species::Duck ? 0.018f : 0.03f;
  std::vector<Vector2> outline = tip ? OuterWing(s, b) : InnerWing(b);
  m.colour(c.back);
  // Chord along +Z, thickness along Y; the left wing mirrors the right.
  VertexRange wing = m.Extrude(outline, thick, Place{{}, engine::Quaternion::Euler(90, 0, 0), {side, 1, 1}});
  const float span = tip ? b.outerSpan : b.innerSpan;
  m.Shade(wing, [&](Vector3 p, Vector3 n, Color col) {
    // 0 at the joint and about 1 at the far end. The absolute value makes the mirrored left wing
    // come out with the same pattern.
    float along = std::fabs(p.x) / span;
    // The underside is settled first and the markings below don't test the normal, so they show on
    // both faces of the wing.
    Color base = n.y < -0.5f ? c.main : col;  // the underside is paler
    if (s == Species::Duck && !tip && p.z < -b.chord * 0.25f && along > 0.25f)
      base = {0.2f, 0.3f, 0.75f};  // the blue speculum
    if (s == Species::Duck && tip) base = Mix(base, {0.35f, 0.33f, 0.3f}, along);
    if (s == Species::Eagle && tip) base = Mix(base, {0.12f, 0.08f, 0.05f}, Smooth(0.4f, 0.9f, along));
    return base;
  });
  if (!tip) {
    // A rounded shoulder where the wing meets the body.
    m.colour(c.back);
    // The shoulder spans from -0.15 to 0.55 of the inner half, so it is rooted in the body and
    // covers the wing's flat edge there.
    m.Ellipsoid({span * 0.35f, thick * 1.4f, b.chord * 0.35f}, Place::At({side * span * 0.2f, 0, b.chord * 0.02f}), 5, 8);
  }
  return m.Build();
}

Mesh BirdTail(Species s, float detail) {
  const BirdDims& b = RigOf(s).bird.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Tail"));
  m.detail(detail);
  const float w = s == Species::Duck ? 0.07f : 0.13f, L = b.tailLength;
  // Here +y becomes forward through the turn about X, so the fan starts 0.02 ahead of the joint
  // and spreads backwards. w is half of its greatest width.
  std::vector<Vector2> fan{{-w * 0.35f, 0.02f}, {w * 0.35f, 0.02f}, {w, -L * 0.85f}, {w * 0.5f, -L}, {0, -L * 1.05f},
                           {-w * 0.5f, -L}, {-w, -L * 0.85f}};
  m.colour(s == Species::Eagle ? c.accent : Color{0.85f, 0.85f, 0.82f});
  VertexRange tail = m.Extrude(fan, 0.014f, Place::At({}, {90, 0, 0}));
  if (s == Species::Duck)
    m.Shade(tail, [&](Vector3 p, Vector3, Color col) { return p.z > -L * 0.45f ? Color{0.1f, 0.1f, 0.1f} : col; });
  return m.Build();
}

Mesh BirdLeg(Species s, float detail) {
  const BirdDims& b = RigOf(s).bird.value();
  const Coat c = CoatOf(s);
  MeshBuilder m(Key(s, "Leg"));
  m.detail(detail);
  if (s == Species::Eagle) {
    m.colour(c.main);  // feathered thighs
    m.Limb({0, 0.02f, 0}, {0, -b.legLength * 0.45f, 0}, 0.045f, 0.03f, 6);
  }
  m.colour(s == Species::Duck ? Color{0.95f, 0.5f, 0.1f} : c.extra);
  m.Limb({0, 0, 0}, {0, -b.legLength, 0}, 0.012f, 0.01f, 5);
  // Feet point along the leg's forward side, which faces down when the leg is tucked.
  if (s == Species::Duck) {
    m.Ellipsoid({0.03f, 0.006f, 0.035f}, Place::At({0, -b.legLength - 0.004f, 0.025f}), 4, 6);
  } else {
    // Three toes spread forward from the leg's end, and a fourth below points back.
    for (int k = -1; k <= 1; ++k)
      m.Limb({0, -b.legLength, 0}, {float(k) * 0.025f, -b.legLength - 0.01f, 0.05f}, 0.008f, 0.005f, 4);
    m.Limb({0, -b.legLength, 0}, {0, -b.legLength - 0.01f, -0.035f}, 0.008f, 0.005f, 4);
  }
  return m.Build();
}

// ---------------------------------------------------------------- assembly

// The animal's height or length, whichever is greater, in metres.
float ModelSize(Species s) {
  // Neck, head and antlers don't count. A bird is measured by both wings at full span: halves of
  // 0.3 and 0.4 make 1.4, so it changes to the middle version at 14 and to the far one at 30.8.
  const AnimalRig& rig = RigOf(s);
  return rig.quad ? std::max(2 * rig.quad->torso.z, rig.quad->bodyHeight + rig.quad->torso.y)
                  : 2 * (rig.bird.value().innerSpan + rig.bird.value().outerSpan);
}

// Far enough that the whole animal stands about thirty pixels tall in a 60 degree view of 768.
float LowDetailDistance(Species s) { return ModelSize(s) * 22.0f; }

// About sixty-five pixels tall: round shapes with fewer sides differ by under a pixel there.
float MidDetailDistance(Species s) { return ModelSize(s) * 10.0f; }
constexpr float kMidDetail = 0.6f;

// A part with its stand-ins: with fewer sides from its middle distance, then (where that saves
// enough to be worth it) a coarser one for far away. The far one is clustered, in finer cells
// where coarser ones turn a piece inside out (light would come through it in the sun's map), else
// built with the fewest sides.
Mesh Part(Species s, const std::function<Mesh(float)>& make) {
  // make runs at least twice, and a third time if no clustered version is closed, so it has to
  // return the same shape at each call apart from its detail.
  Mesh mesh = make(1.0f);
  auto mid = std::make_shared<Mesh>(make(kMidDetail));
  auto low = std::make_shared<Mesh>();
  // The cells shrink to 0.7 and then 0.5 of the usual size until a result is closed, and later
  // rounds are skipped. This relies on a new Mesh not being marked closed, or nothing would be
  // simplified at all.
  for (float finer : {1.0f, 0.7f, 0.5f})
    if (!low->closed) *low = Simplified(mesh, SimplifyCellFor(mesh) * finer);
  if (!low->closed) *low = make(0);
  // The far version is kept only if it isn't empty, has under 70 percent of the full index count
  // and fewer indices than the middle one. With 3000 full and 1800 middle, 2000 passes the first
  // limit but not the second; 1200 is kept. If it is dropped, the middle version serves all
  // further distances.
  if (!low->indices.empty() && low->indices.size() * 10 < mesh.indices.size() * 7 &&
      low->indices.size() < mid->indices.size()) {
    mid->lowDetail = std::move(low);
    mid->lowDetailDistance = LowDetailDistance(s);
  }
  // The chain runs from full to middle to far, so the middle mesh has to be complete before it is
  // moved here. Distances come from the whole animal's size, so its parts all change at the same
  // range.
  mesh.lowDetail = std::move(mid);
  mesh.lowDetailDistance = MidDetailDistance(s);
  return mesh;
}

// For "Body/Neck/Head" this finds "Body/Neck" under the root and adds "Head" to it. Neither lookup
// is checked, so the path must be one of the rig's joints and its parent must already have been
// made.
engine::GameObject& JointObject(engine::GameObject& root, const AnimalRig& rig, const std::string& path) {
  const Joint* j = rig.Find(path);
  auto slash = path.rfind('/');
  engine::GameObject* parent = &root;
  if (slash != std::string::npos) parent = &root.transform().Find(path.substr(0, slash))->gameObject();
  return AddPart(*parent, path.substr(slash == std::string::npos ? 0 : slash + 1), j->restPosition, j->restEuler);
}

// What makes the mesh a joint of the species carries, as finely divided as asked; empty for a
// joint without one.
std::function<Mesh(float)> MakerForJoint(Species s, const std::string& name) {
  // The returned functions capture by value and stay usable after name is gone. An empty one tests
  // as false, which is how PartPaths tells joints that carry no mesh.
  if (IsBird(s)) {
    if (name == "Body") return [s](float detail) { return BirdBody(s, detail); };
    if (name == "Neck") return [s](float detail) { return BirdNeck(s, detail); };
    if (name == "Head") return [s](float detail) { return BirdHead(s, detail); };
    if (name == "WingL" || name == "WingR" || name == "WingTipL" || name == "WingTipR") {
      bool tip = name.rfind("WingTip", 0) == 0;
      float side = name.back() == 'L' ? -1.0f : 1.0f;
      return [s, tip, side](float detail) { return BirdWing(s, tip, side, detail); };
    }
    if (name == "Tail") return [s](float detail) { return BirdTail(s, detail); };
    if (name == "LegL" || name == "LegR") return [s](float detail) { return BirdLeg(s, detail); };
    return {};
  }
  if (name == "Body") return [s](float detail) { return QuadBody(s, detail); };
  if (name == "Neck") return [s](float detail) { return QuadNeck(s, detail); };
  if (name == "Head") return [s](float detail) { return QuadHead(s, detail); };
  if (name == "Jaw") return [s](float detail) { return QuadJaw(s, detail); };
  if (name == "EarL" || name == "EarR") return [s](float detail) { return QuadEar(s, detail); };
  if (name == "Tail") return [s](float detail) { return QuadTail(s, detail); };
  // The letter after "Leg" or "Lower" decides: F means front, and anything else is taken as hind.
  if (name.rfind("Leg", 0) == 0) return [s, front = name[3] == 'F'](float detail) { return QuadUpperLeg(s, front, detail); };
  if (name.rfind("Lower", 0) == 0)
    return [s, front = name[5] == 'F'](float detail) { return QuadLowerLeg(s, front, detail); };
  return {};
}

// Returns what follows the last slash: "Body/Neck/Head" gives "Head", and a path without a slash
// comes back whole.
std::string LeafName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The joints of the species that carry a mesh, in the rig's order: the parts of its model.
std::vector<std::string> PartPaths(Species s) {
  // Both ModelMesh and BuildAnimal walk this list, so the part at index i of the merged mesh
  // belongs to the object at index i of the renderer. Nothing is built here; the maker is only
  // tested for being there.
  std::vector<std::string> paths;
  for (const Joint& j : RigOf(s).joints)
    if (MakerForJoint(s, LeafName(j.path))) paths.push_back(j.path);
  return paths;
}

// The whole species in one mesh, part by part in PartPaths order; one per species, shared.
MeshPtr ModelMesh(Species s) {
  // The mesh holds no tint or pose of a single animal, which is what lets a whole herd use it.
  // Colour variation comes from the material and movement from the joint objects.
  return CachedMesh(Key(s, "Model"), [s] {
    std::vector<Mesh> parts;
    for (const std::string& path : PartPaths(s)) parts.push_back(Part(s, MakerForJoint(s, LeafName(path))));
    return MergedParts(Key(s, "Model"), parts);
  });
}

}  // namespace

// Expects a root without these joints or components, as it adds them unconditionally. The returned
// model points at objects and a component under root, so those pointers are good only while they
// exist.
AnimalModel BuildAnimal(engine::GameObject& root, Species species) {
  const AnimalRig& rig = RigOf(species);
  // No two animals of a herd quite alike: each wears its coat a little lighter or darker, warmer or greyer.
  Rng rng(Hash(std::uint32_t(root.id()) * 2654435761u));
  // The seed comes from the object's id, so the same id gives the same coat. Light is drawn before
  // warm; swapping the draws would change how every animal looks.
  const float light = rng.Range(0.86f, 1.12f), warm = rng.Range(-0.05f, 0.05f);
  // A copy of the common material for this animal alone. Tinting the common one would recolour
  // every model that uses it.
  auto coat = std::make_shared<engine::Material>(*ModelMaterial());
  // Warmth moves red and blue in opposite directions: light 1 and warm 0.05 give 1.05, 1 and 0.95.
  coat->color = {light * (1 + warm), light, light * (1 - warm), 1};
  // Goes through the joints in the rig's order, which must name a parent before its children
  // because JointObject looks the parent up.
  for (const Joint& j : rig.joints) JointObject(root, rig, j.path);
  // The parts move on their own (clips, a ragdoll's bodies) and are drawn together in one mesh.
  auto& drawn = root.AddComponent<engine::PartsRenderer>();
  drawn.mesh = ModelMesh(species);
  drawn.material = coat;
  for (const std::string& path : PartPaths(species)) {
    // Read before the push, so the size is the index that Body is about to take.
    if (path == "Body") drawn.shadowPart = int(drawn.parts.size());
    drawn.parts.push_back(root.transform().Find(path));
  }

  AnimalModel model;
  model.body = root.transform().Find("Body");
  model.head = root.transform().Find("Body/Neck/Head");
  auto& anim = root.AddComponent<engine::Animation>();
  // The clips are the species' shared ones, so a further animal adds pointers and builds no new
  // clips.
  for (const auto& clip : ClipsFor(species)) anim.AddClip(clip);
  anim.clip = DefaultClip(species);
  anim.playAutomatically = true;
  model.animation = &anim;

  if (IsBird(species)) {
    const BirdDims& b = rig.bird.value();
    // The fields are centre, radius, height and direction. All lengths here are measured along Z,
    // which goes with direction 2. The head's height of 0 makes AttachCollider give it a sphere.
    model.bodyCollider = {{}, std::max(b.torso.x, b.torso.y), b.torso.z * 2.0f, 2};
    model.headCollider = {{0, b.head.y * 0.3f, b.head.z * 0.5f}, std::max({b.head.x, b.head.y, b.head.z}), 0, 2};
  } else {
    const QuadrupedDims& d = rig.quad.value();
    // Chest and rump can stick out past the torso, so the length is taken between their outer
    // ends. A front of 0.7 and a back of -0.75 give a centre of -0.025 and a height of 1.45.
    float front = d.chestAt.z + d.chestRadii.z, back = d.rumpAt.z - d.rumpRadii.z;
    float radius = std::max(d.torso.x, d.torso.y);
    model.bodyCollider = {{0, 0, (front + back) * 0.5f}, radius, front - back, 2};
    float headLength = d.skull.z * 1.2f + d.snoutLength;
    float headRadius = std::max(d.skull.x, d.skull.y) * 1.05f;
    // The height never falls below twice the radius. A short head of length 0.2 and radius 0.12
    // gets 0.24, which AttachCollider turns into a sphere.
    model.headCollider = {{0, 0, headLength * 0.5f}, headRadius, std::max(headLength, 2 * headRadius), 2};
  }
  return model;
}

engine::Collider& AttachCollider(engine::GameObject& object, const PartCollider& hint) {
  // A capsule's height includes its round ends, so at twice the radius or less no straight part
  // remains and a sphere fits. The direction is then not needed.
  if (hint.height <= 2 * hint.radius) {
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.setCenter(hint.center);
    sphere.setRadius(hint.radius);
    return sphere;
  }
  auto& capsule = object.AddComponent<engine::CapsuleCollider>();
  capsule.setCenter(hint.center);
  capsule.setRadius(hint.radius);
  capsule.setHeight(hint.height);
  capsule.setDirection(hint.direction);
  return capsule;
}

// Counts the merged mesh at full detail, with paired parts such as ears counted once per side.
// Asking for a species that isn't cached yet builds its mesh.
int AnimalTriangleCount(Species species) { return int(ModelMesh(species)->indexCount() / 3); }

}  // namespace content
