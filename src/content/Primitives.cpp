/*
 * Builds indexed triangle meshes out of parametric shapes. A shape typically computes positions
 * and normals in its own space, passes them through its placement and appends them with the
 * current colour and finish. Its faces then go through one triangle routine, which drops
 * degenerate ones and sets the winding from the vertex normals, so right normals are what makes a
 * shape face outwards. Shapes with open edges flag their finish; the two build calls turn those
 * flags into the closed mark, hand over the geometry and empty the builder. Vertex ranges are
 * plain indices, to be used before building.
 */
#include "content/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "content/Noise.h"

namespace content {

using engine::Color;
using engine::Mathf::PI;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

Vector3 Place::Point(Vector3 local) const { return position + rotation * Vector3::Scale(local, scale); }

// Divides by the scale, so no component may be zero. With scale (2, 1, 1) the normal (1, 1, 0)
// becomes (0.5, 1, 0) before normalising. A negative component flips that part, which lets
// Triangle wind mirrored shapes correctly.
Vector3 Place::Normal(Vector3 n) const {
  // Normals take the inverse scale, so squashed shapes keep normals square to their surface.
  Vector3 s{n.x / scale.x, n.y / scale.y, n.z / scale.z};
  return (rotation * s.normalized()).normalized();
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color Scaled(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

MeshBuilder::MeshBuilder(std::string name) { mesh_.name = std::move(name); }

// The vertices and finishes_ must grow in step, because BuildFinishes looks up a finish by vertex
// index.
std::uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n, Vector2 uv) {
  mesh_.vertices.push_back(engine::MeshVertex{p, n, uv, colour_});
  finishes_.push_back(finish_);
  return std::uint32_t(mesh_.vertices.size() - 1);
}

// The sum of the three normals decides the side, so callers may pass the corners in either order
// and a mirrored placement needs no special case.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto& va = mesh_.vertices[a];
  const auto& vb = mesh_.vertices[b];
  const auto& vc = mesh_.vertices[c];
  Vector3 e1 = vb.position - va.position, e2 = vc.position - va.position;
  Vector3 face = Vector3::Cross(e1, e2);
  // Measured against both squared edge lengths, the squared cross product is the squared sine of
  // the corner angle. The cut is thus a sine of about 1e-5 at any model size, where a fixed area
  // limit would eat small details.
  float scale = e1.sqrMagnitude() * e2.sqrMagnitude();
  if (face.sqrMagnitude() <= 1e-10f * scale || scale <= 0) return;  // a sliver or a pole
  // Clockwise from the front (left-handed): the plain cross product points at the viewer.
  if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// The fan starts at the first point, so the outline should be convex; n points give n - 2
// triangles. Points and normal are taken as they are, in mesh space. Fewer than three points add
// nothing and leave the finish unmarked.
VertexRange MeshBuilder::Sliver(std::span<const Vector3> points, Vector3 normal, std::span<const engine::Color> colours) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  if (points.size() < 3) return Since(first);
  Opens();
  const engine::Color keep = colour_;
  for (std::size_t i = 0; i < points.size(); ++i) {
    colour_ = i < colours.size() ? colours[i] : keep;
    Vertex(points[i], normal);
  }
  colour_ = keep;
  for (std::uint32_t i = 1; i + 1 < std::uint32_t(points.size()); ++i) Triangle(first, first + i, first + i + 1);
  return Since(first);
}

// Makes six separate faces so that normals can break at the edges. A plain box has 2 x 2 samples a
// face, 24 vertices in all; a bevelled one has 4 x 4, 96 in all, and the outer strips of each face
// bend into its half of the rounding.
VertexRange MeshBuilder::Box(Vector3 size, const Place& at, float bevel) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  const Vector3 half = size * 0.5f;
  const float r = std::clamp(bevel, 0.0f, 0.999f * std::min({half.x, half.y, half.z}));
  const Vector3 inner = half - Vector3{r, r, r};
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      auto samples = [&](int a) {
        float h = half[a], hi = inner[a];
        return r > 0 ? std::vector<float>{-h, -hi, hi, h} : std::vector<float>{-h, h};
      };
      std::vector<float> us = samples(u), vs = samples(v);
      const std::uint32_t base = std::uint32_t(mesh_.vertices.size());
      for (std::size_t j = 0; j < vs.size(); ++j) {
        for (std::size_t i = 0; i < us.size(); ++i) {
          float c[3];
          c[axis] = float(sign) * half[axis];
          c[u] = us[i];
          c[v] = vs[j];
          Vector3 p{c[0], c[1], c[2]};
          // q is the nearest point of the inner box, so p - q points straight out on the flat part
          // and diagonally at edges and corners. For size 2 and bevel 0.25 the corner (1, 1, 1)
          // has q at 0.75 on each axis and moves to about 0.894. Neighbouring faces reach the same
          // edge positions, which closes the surface without shared vertices.
          Vector3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                    std::clamp(p.z, -inner.z, inner.z)};
          Vector3 n = (p - q).normalized();
          if (r > 0 && n.sqrMagnitude() > 0.5f) {
            p = q + n * r;
          } else {
            c[0] = c[1] = c[2] = 0;
            c[axis] = float(sign);
            n = {c[0], c[1], c[2]};  // flat faces of a plain box
          }
          Vector2 uv{(us[i] + half[u]) / size[u], (vs[j] + half[v]) / size[v]};
          Vertex(at.Point(p), at.Normal(n), uv);
        }
      }
      const std::uint32_t w = std::uint32_t(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < w; ++i)
          Quad(base + j * w + i, base + j * w + i + 1, base + (j + 1) * w + i + 1, base + (j + 1) * w + i);
    }
  }
  return Since(first);
}

// Detail can only coarsen. The floor is min(n, least), so a shape that asked for less than the
// floor is not refined. With n = 12 and least = 5, detail 0.5 gives 6, and 0.25 gives 3, raised to
// 5.
int MeshBuilder::Divisions(int n, int least) const {
  if (detail_ >= 1) return n;
  return std::max(int(std::lround(float(n) * detail_)), std::min(n, least));
}

// Rings run from the bottom pole to the top. The first and last columns share positions but not
// vertices, so u runs from 0 to 1 without a jump: 8 rings of 12 segments make 9 x 13 = 117
// vertices. No radius may be zero, as the normal divides by each.
VertexRange MeshBuilder::Ellipsoid(Vector3 radii, const Place& at, int rings, int segments) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  rings = Divisions(rings, 4);
  segments = Divisions(segments, 5);
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  for (int i = 0; i <= rings; ++i) {
    float phi = -PI / 2 + PI * float(i) / float(rings);
    for (int j = 0; j <= segments; ++j) {
      float theta = 2 * PI * float(j) / float(segments);
      Vector3 d{std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
      Vector3 p = Vector3::Scale(d, radii);
      Vector3 n = Vector3{d.x / radii.x, d.y / radii.y, d.z / radii.z}.normalized();
      Vertex(at.Point(p), at.Normal(n), {float(j) / float(segments), float(i) / float(rings)});
    }
  }
  const std::uint32_t w = std::uint32_t(segments + 1);
  for (std::uint32_t i = 0; i < std::uint32_t(rings); ++i)
    for (std::uint32_t j = 0; j < std::uint32_t(segments); ++j)
      Quad(first + i * w + j, first + i * w + j + 1, first + (i + 1) * w + j + 1, first + (i + 1) * w + j);
  return Since(first);
}

// Each profile segment gets two rings of its own, so the two sides of a point can carry different
// normals. The points must run from the bottom up; the reverse order turns the computed normals,
// and with them the winding, inwards.
VertexRange MeshBuilder::Lathe(std::span<const ProfilePoint> profile, const Place& at, int segments) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  if (profile.size() < 2) return Since(first);
  // A profile that ends off the axis leaves a hole there (a rounded end's cosine stops a hair off).
  float widest = 0;
  for (const ProfilePoint& p : profile) widest = std::max(widest, std::fabs(p.radius));
  // With a widest radius of 1, a cosine remainder near 4e-8 still counts as closed and an end
  // radius of 0.01 does not.
  if (std::fabs(profile.front().radius) > widest * 1e-5f || std::fabs(profile.back().radius) > widest * 1e-5f) Opens();
  segments = std::max(Divisions(segments, 5), 3);
  // Outward normal of a profile segment in the (radius, height) plane.
  auto segmentNormal = [&](std::size_t k) {
    // A quarter turn of the segment's direction: a wall going straight up gives (1, 0), outwards,
    // and a bottom cap leaving the axis gives (0, -1), down. Coincident points have no direction
    // and get (1, 0).
    Vector2 d{profile[k + 1].radius - profile[k].radius, profile[k + 1].y - profile[k].y};
    Vector2 n{d.y, -d.x};
    float m = n.magnitude();
    return m > 1e-9f ? n / m : Vector2{1, 0};
  };
  // Each ring: one vertex set per profile point, two at sharp points (below and above the crease).
  struct Ring {
    float radius, y;
    Vector2 normal;
  };
  std::vector<std::pair<Ring, Ring>> rings;  // (as end of the lower segment, as start of the upper)
  for (std::size_t k = 0; k < profile.size(); ++k) {
    Vector2 below = k > 0 ? segmentNormal(k - 1) : segmentNormal(k);
    Vector2 above = k + 1 < profile.size() ? segmentNormal(k) : segmentNormal(k - 1);
    Ring lo{profile[k].radius, profile[k].y, below}, hi{profile[k].radius, profile[k].y, above};
    // A given normal wins even over sharp. Otherwise a smooth point averages both sides, and takes
    // the upper one when they cancel out.
    if (profile[k].normal.x != 0 || profile[k].normal.y != 0) {
      lo.normal = hi.normal = profile[k].normal;
    } else if (!profile[k].sharp) {
      Vector2 avg = below + above;
      float m = avg.magnitude();
      avg = m > 1e-9f ? avg / m : above;
      lo.normal = hi.normal = avg;
    }
    rings.push_back({lo, hi});
  }
  const std::uint32_t w = std::uint32_t(segments + 1);
  auto emitRing = [&](const Ring& ring, float v) {
    std::uint32_t start = std::uint32_t(mesh_.vertices.size());
    for (int j = 0; j <= segments; ++j) {
      float theta = 2 * PI * float(j) / float(segments);
      float s = std::sin(theta), c = std::cos(theta);
      Vector3 p{ring.radius * s, ring.y, ring.radius * c};
      Vector3 n{ring.normal.x * s, ring.normal.y, ring.normal.x * c};
      Vertex(at.Point(p), at.Normal(n), {float(j) / float(segments), v});
    }
    return start;
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    float v0 = float(k) / float(profile.size() - 1), v1 = float(k + 1) / float(profile.size() - 1);
    // The lower ring takes the upper side of point k and the upper ring the lower side of the next
    // point, so both use normals of the segment between them. Swapping the pair's members would
    // smear creases across the faces.
    std::uint32_t a = emitRing(rings[k].second, v0);
    std::uint32_t b = emitRing(rings[k + 1].first, v1);
    for (std::uint32_t j = 0; j < w - 1; ++j) Quad(a + j, a + j + 1, b + j + 1, b + j);
  }
  return Since(first);
}

// The points on the axis make the caps, and the sharp rims part their flat normals from the
// wall's. For a cone the top rim is itself the apex, so the fourth point, which would coincide
// with it, is left out.
VertexRange MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, const Place& at, int segments) {
  const std::array<ProfilePoint, 4> profile{{{0, 0, false, {}},
                                             {bottomRadius, 0, true, {}},
                                             {topRadius, height, topRadius > 0, {}},
                                             {0, height, false, {}}}};
  if (topRadius > 0) return Lathe(profile, at, segments);
  return Lathe(std::span<const ProfilePoint>(profile.data(), 3), at, segments);
}

// Turns a profile of two quarter circles, the lower one round from and the upper one round to; the
// step between them forms the tapering wall. The ends therefore reach past from and to by r0 and
// r1. The normals are given, so the caps shade as spheres.
VertexRange MeshBuilder::Limb(Vector3 from, Vector3 to, float r0, float r1, int segments, Vector2 squash) {
  Vector3 axis = to - from;
  float length = axis.magnitude();
  std::vector<ProfilePoint> profile;
  const int capSteps = Divisions(3, 1);
  for (int i = 0; i <= capSteps; ++i) {
    float a = -PI / 2 + (PI / 2) * float(i) / float(capSteps);
    profile.push_back({r0 * std::cos(a), r0 * std::sin(a), false, {std::cos(a), std::sin(a)}});
  }
  for (int i = 0; i <= capSteps; ++i) {
    float a = (PI / 2) * float(i) / float(capSteps);
    profile.push_back({r1 * std::cos(a), length + r1 * std::sin(a), false, {std::cos(a), std::sin(a)}});
  }
  Quaternion rot = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion{};
  Place at{from, rot, {squash.x, 1, squash.y}};
  return Lathe(profile, at, segments);
}

VertexRange MeshBuilder::Capsule(float radius, float length, const Place& at, int segments) {
  // The limb's rounded ends sit on its end points: pull them in by the radius.
  float r = std::min(radius, length * 0.5f);
  // With radius 1 and length 3 the ends sit at 1 and 2, so the caps reach 0 and 3. When the caps
  // use up the whole length, the small offset still leaves Limb an axis to follow.
  Vector3 from = at.Point({0, r, 0}), to = at.Point({0, std::max(length - r, r + 1e-4f), 0});
  // Limb takes one radius per end, so the placement's scale is reduced to the cube root of its
  // volume change: (2, 2, 2) gives 2, and so does (1, 8, 1), which keeps the section round.
  float k = std::cbrt(std::fabs(at.scale.x * at.scale.y * at.scale.z));
  return Limb(from, to, r * k, r * k, segments);
}

// Each ring closes on its own first vertex through % w, so the sides shade without a seam. The
// segment count ignores the detail setting. Half widths and heights must not be zero, as the
// normals divide by them.
VertexRange MeshBuilder::Loft(std::span<const LoftSection> sections, const Place& at, int segments) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  if (sections.size() < 2) return Since(first);
  segments = std::max(segments, 4);
  const Vector3 across{1, 0, 0};
  const std::size_t n = sections.size();
  auto tangent = [&](std::size_t i) {
    // Runs between the neighbouring sections, or to the only neighbour at an end. Dropping x keeps
    // it square to across, which makes height a unit vector.
    const Vector3 d = sections[std::min(i + 1, n - 1)].centre - sections[i == 0 ? 0 : i - 1].centre;
    Vector3 t{0, d.y, d.z};
    return t.sqrMagnitude() > 1e-12f ? t.normalized() : Vector3{0, 0, 1};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const LoftSection& s = sections[i];
    const Vector3 t = tangent(i), height = Vector3::Cross(t, across);
    // Raising cosine and sine to 2/q, q being the squareness, makes |x|^q + |y|^q = 1. At 45
    // degrees q = 2 gives x = 0.707, on the ellipse, while q = 4 gives 0.841, further into the
    // corner.
    const float e = 2.0f / std::max(s.squareness, 1.0f);
    for (int k = 0; k < segments; ++k) {
      const float a = 2 * PI * float(k) / float(segments);
      const float c = std::cos(a), sn = std::sin(a);
      // A superellipse: |x/w|^q + |y/h|^q = 1, its normal from the gradient.
      const float x = std::copysign(std::pow(std::fabs(c), e), c), y = std::copysign(std::pow(std::fabs(sn), e), sn);
      const float q = std::max(s.squareness, 1.0f);
      const float gx = std::copysign(std::pow(std::fabs(x), q - 1), x) / s.halfWidth;
      const float gy = std::copysign(std::pow(std::fabs(y), q - 1), y) / s.halfHeight;
      Vector3 normal = across * gx + height * gy;
      normal = normal.sqrMagnitude() > 1e-12f ? normal.normalized() : height;
      const Vector3 p = s.centre + across * (x * s.halfWidth) + height * (y * s.halfHeight);
      Vertex(at.Point(p), at.Normal(normal), {float(i) / float(n - 1), float(k) / float(segments)});
    }
  }
  const std::uint32_t w = std::uint32_t(segments);
  for (std::uint32_t i = 0; i + 1 < std::uint32_t(n); ++i)
    for (std::uint32_t k = 0; k < w; ++k)
      Quad(first + i * w + k, first + i * w + (k + 1) % w, first + (i + 1) * w + (k + 1) % w, first + (i + 1) * w + k);
  // Flat caps at both ends, each a fan round its own middle.
  for (std::size_t end : {std::size_t(0), n - 1}) {
    const Vector3 outward = tangent(end) * (end == 0 ? -1.0f : 1.0f);
    const std::uint32_t ring = std::uint32_t(mesh_.vertices.size());
    for (std::uint32_t k = 0; k < w; ++k) {
      const engine::MeshVertex v = mesh_.vertices[first + std::uint32_t(end) * w + k];
      // The stored position is already placed, so only the normal is transformed; Point would
      // place it twice. The ring is duplicated to give the cap flat normals.
      Vertex(v.position, at.Normal(outward));
    }
    const std::uint32_t middle = Vertex(at.Point(sections[end].centre), at.Normal(outward));
    for (std::uint32_t k = 0; k < w; ++k) Triangle(middle, ring + k, ring + (k + 1) % w);
  }
  return Since(first);
}

// u turns along the arc and v round the tube. A full circle still gets its last ring, which meets
// the first in position but has its own texture coordinates.
VertexRange MeshBuilder::TorusArc(float R, float r, float degrees, const Place& at, int segments, int sides) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  segments = std::max(segments, 2);
  sides = std::max(sides, 3);
  if (degrees < 360) Opens();  // open arcs are uncapped
  float arc = degrees * engine::Mathf::Deg2Rad;
  for (int i = 0; i <= segments; ++i) {
    float u = arc * float(i) / float(segments);
    Vector3 radial{std::cos(u), std::sin(u), 0};
    for (int j = 0; j <= sides; ++j) {
      float v = 2 * PI * float(j) / float(sides);
      Vector3 n = radial * std::cos(v) + Vector3{0, 0, 1} * std::sin(v);
      Vertex(at.Point(radial * R + n * r), at.Normal(n), {float(i) / float(segments), float(j) / float(sides)});
    }
  }
  const std::uint32_t w = std::uint32_t(sides + 1);
  for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i)
    for (std::uint32_t j = 0; j < std::uint32_t(sides); ++j)
      Quad(first + i * w + j, first + i * w + j + 1, first + (i + 1) * w + j + 1, first + (i + 1) * w + j);
  return Since(first);
}

namespace {

float SignedArea(std::span<const Vector2> poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2& p = poly[i];
    const Vector2& q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an outline vertex that
// merely touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; indices into the outline.
std::vector<std::array<std::uint32_t, 3>> Triangulate(std::span<const Vector2> poly) {
  std::vector<std::uint32_t> left(poly.size());
  for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<std::uint32_t, 3>> out;
  std::size_t guard = 0;
  // Each pass cuts one ear, so a simple outline of n points ends with n - 2 triangles, the count
  // Extrude checks for.
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (Cross2(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (std::uint32_t k : left)
        if (k != ia && k != ib && k != ic && InTriangle(poly[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      left.erase(left.begin() + std::ptrdiff_t(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: give what we have
  }
  if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
  return out;
}

}  // namespace

VertexRange MeshBuilder::Extrude(std::span<const Vector2> outline, float depth, const Place& at) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  if (outline.size() < 3) return Since(first);
  std::vector<Vector2> poly(outline.begin(), outline.end());
  // The wall normals and the ear test rely on counter-clockwise order. For a square's bottom edge
  // from (0, 0) to (1, 0), (d.y, -d.x) is (0, -1), which points outwards; clockwise order would
  // point it in.
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
  // Side walls, each edge flat.
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    Vector2 d = q - p;
    Vector3 n = Vector3{d.y, -d.x, 0}.normalized();
    std::uint32_t a = Vertex(at.Point({p.x, p.y, z0}), at.Normal(n));
    std::uint32_t b = Vertex(at.Point({q.x, q.y, z0}), at.Normal(n));
    std::uint32_t c = Vertex(at.Point({q.x, q.y, z1}), at.Normal(n));
    std::uint32_t e = Vertex(at.Point({p.x, p.y, z1}), at.Normal(n));
    Quad(a, b, c, e);
  }
  auto tris = Triangulate(poly);
  if (tris.size() + 2 != poly.size()) Opens();  // an outline that crosses itself leaves gaps
  for (float z : {z0, z1}) {
    Vector3 n{0, 0, z < 0 ? -1.0f : 1.0f};
    std::uint32_t base = std::uint32_t(mesh_.vertices.size());
    for (const Vector2& p : poly) Vertex(at.Point({p.x, p.y, z}), at.Normal(n), p);
    for (const auto& t : tris) Triangle(base + t[0], base + t[1], base + t[2]);
  }
  return Since(first);
}

VertexRange MeshBuilder::Blob(Vector3 radii, int subdivisions, float roughness, std::uint32_t seed, bool faceted,
                              const Place& at) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> pts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : pts) p = p.normalized();
  std::vector<std::array<std::uint32_t, 3>> faces = {
      {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each level splits a triangle into four: 20 faces become 80, 320 and, at the limit of 3 levels,
  // 1280.
  for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mids;
    auto mid = [&](std::uint32_t a, std::uint32_t b) {
      // With the smaller index first, both faces along an edge find the same midpoint. Otherwise
      // points would be duplicated and smooth normals would break there.
      auto key = std::minmax(a, b);
      auto it = mids.find(key);
      if (it != mids.end()) return it->second;
      pts.push_back((pts[a] + pts[b]).normalized());
      return mids[key] = std::uint32_t(pts.size() - 1);
    };
    std::vector<std::array<std::uint32_t, 3>> next;
    for (const auto& f : faces) {
      std::uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    faces = std::move(next);
  }
  // Smooth lumps: a few waves of random direction and phase, the same for the same seed.
  Rng rng(seed);
  struct Wave {
    Vector3 dir;
    float phase, weight;
  };
  std::vector<Wave> waves;
  for (int i = 0; i < 5; ++i) {
    // The order of the random draws fixes the shape, so adding, dropping or swapping one changes
    // the blob a seed gives.
    Vector3 d{rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)};
    waves.push_back({d.normalized() * rng.Range(1.5f, 3.5f), rng.Range(0, 2 * PI), rng.Range(0.5f, 1.0f)});
  }
  std::vector<Vector3> shaped(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    float sum = 0, total = 0;
    for (const Wave& w : waves) {
      sum += w.weight * std::sin(Vector3::Dot(w.dir, pts[i]) + w.phase);
      total += w.weight;
    }
    // Dividing by the total weight keeps the sum within -1 to 1: roughness 0.2 scales a point by
    // 0.8 to 1.2. From 1 up, a point could reach the centre or pass through it.
    shaped[i] = Vector3::Scale(pts[i] * (1.0f + roughness * sum / total), radii);
  }
  if (faceted) {
    for (const auto& f : faces) {
      Vector3 a = shaped[f[0]], b = shaped[f[1]], c = shaped[f[2]];
      Vector3 n = Vector3::Cross(b - a, c - a).normalized();
      if (Vector3::Dot(n, a + b + c) < 0) n = -n;
      std::uint32_t ia = Vertex(at.Point(a), at.Normal(n)), ib = Vertex(at.Point(b), at.Normal(n)),
                    ic = Vertex(at.Point(c), at.Normal(n));
      Triangle(ia, ib, ic);
    }
  } else {
    std::vector<Vector3> normals(pts.size());
    for (const auto& f : faces) {
      // The cross product keeps its length, twice the face's area, so larger faces weigh more in
      // the shared normal.
      Vector3 n = Vector3::Cross(shaped[f[1]] - shaped[f[0]], shaped[f[2]] - shaped[f[0]]);
      if (Vector3::Dot(n, shaped[f[0]]) < 0) n = -n;
      for (auto k : f) normals[k] += n;
    }
    const std::uint32_t base = std::uint32_t(mesh_.vertices.size());
    for (std::size_t i = 0; i < pts.size(); ++i) Vertex(at.Point(shaped[i]), at.Normal(normals[i].normalized()));
    for (const auto& f : faces) Triangle(base + f[0], base + f[1], base + f[2]);
  }
  return Since(first);
}

VertexRange MeshBuilder::Grid(Vector2 size, int cellsX, int cellsZ, const Place& at) {
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  Opens();
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      float u = float(i) / float(cellsX), v = float(j) / float(cellsZ);
      Vertex(at.Point({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}), at.Normal(Vector3::up()), {u, v});
    }
  const std::uint32_t w = std::uint32_t(cellsX + 1);
  for (std::uint32_t j = 0; j < std::uint32_t(cellsZ); ++j)
    for (std::uint32_t i = 0; i < std::uint32_t(cellsX); ++i)
      Quad(first + j * w + i, first + j * w + i + 1, first + (j + 1) * w + i + 1, first + (j + 1) * w + i);
  return Since(first);
}

// f sees placed positions and normals and the present colour, so a second pass builds on the
// first. After a build, an old range would address whatever shapes came next.
void MeshBuilder::Shade(VertexRange range, const std::function<Color(Vector3, Vector3, Color)>& f) {
  for (std::uint32_t i = range.first; i < range.first + range.count && i < mesh_.vertices.size(); ++i) {
    auto& v = mesh_.vertices[i];
    v.color = f(v.position, v.normal, v.color);
  }
}

void MeshBuilder::Reserve(std::size_t vertices, std::size_t indices) {
  mesh_.vertices.reserve(mesh_.vertices.size() + vertices);
  finishes_.reserve(finishes_.size() + vertices);
  mesh_.indices.reserve(mesh_.indices.size() + indices);
}

VertexRange MeshBuilder::Append(const engine::Mesh& piece, const Place& at) {
  const engine::Mesh& other = piece.Geometry();
  const std::uint32_t first = std::uint32_t(mesh_.vertices.size());
  if (!piece.closed) Opens();
  // Vertices are copied whole instead of going through Vertex, so the piece keeps its own colours
  // and texture coordinates; only the finish is the builder's.
  for (const auto& v : other.vertices) {
    mesh_.vertices.push_back(v);
    mesh_.vertices.back().position = at.Point(v.position);
    mesh_.vertices.back().normal = at.Normal(v.normal);
    finishes_.push_back(finish_);
  }
  // Triangle winds each face again from its placed normals, so a mirrored copy still faces
  // outwards.
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3)
    Triangle(first + other.indices[i], first + other.indices[i + 1], first + other.indices[i + 2]);
  return Since(first);
}

// One open shape of any finish makes the whole mesh count as open. The name, colour, finish and
// detail carry over to the next mesh.
engine::Mesh MeshBuilder::Build() {
  engine::Mesh out = std::move(mesh_);
  out.RecalculateBounds();
  out.closed = openFinishes_.none() && !out.indices.empty();
  mesh_ = engine::Mesh{};
  mesh_.name = out.name;
  finishes_.clear();
  openFinishes_.reset();
  return out;
}

std::vector<engine::Mesh> MeshBuilder::BuildFinishes(int count) {
  count = std::max(count, 1);
  std::vector<engine::Mesh> out(static_cast<std::size_t>(count));
  // Holds the new index of each builder vertex in each mesh, ~0u while not yet copied. Corners
  // shared within a finish stay shared, and vertices no triangle uses are left out.
  std::vector<std::vector<std::uint32_t>> remap(std::size_t(count), std::vector<std::uint32_t>(mesh_.vertices.size(), ~0u));
  for (int f = 0; f < count; ++f) {
    std::string& name = out[std::size_t(f)].name;
    name = mesh_.name;
    // Appended piece by piece: GCC 12 at -O3 misreads a joined temporary as an overlapping copy.
    if (f > 0) name.append(1, '/').append(std::to_string(f));
  }
  for (std::size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
    // The first corner speaks for the triangle, since a shape gives all its vertices one finish.
    // With count 3, finishes 0 and 1 keep their own mesh while 2, 5 and 200 go to the last.
    const std::size_t f = std::min<std::size_t>(finishes_[mesh_.indices[t]], std::size_t(count - 1));
    engine::Mesh& m = out[f];
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = mesh_.indices[t + k];
      std::uint32_t& to = remap[f][v];
      if (to == ~0u) {
        to = std::uint32_t(m.vertices.size());
        m.vertices.push_back(mesh_.vertices[v]);
      }
      m.indices.push_back(to);
    }
  }
  // The last mesh holds every finish from count - 1 up.
  bool lastOpen = false;
  for (std::size_t f = std::size_t(count - 1); f < openFinishes_.size(); ++f) lastOpen = lastOpen || openFinishes_[f];
  for (std::size_t f = 0; f < out.size(); ++f) {
    engine::Mesh& m = out[f];
    m.RecalculateBounds();
    // A finish without triangles still gets its element, so indices match finishes, but it is
    // never marked closed.
    m.closed = !(f + 1 == out.size() ? lastOpen : bool(openFinishes_[f])) && !m.indices.empty();
  }
  const std::string name = mesh_.name;
  mesh_ = engine::Mesh{};
  mesh_.name = name;
  finishes_.clear();
  openFinishes_.reset();
  return out;
}

}  // namespace content
