// Mesh builders for the game's models: boxes (plain or bevelled), ellipsoids, tapered limbs,
// frusta, lathes, torus arcs, lofts of rounded cross-sections, extrusions, lumpy blobs and flat grids, each placed by a rigid
// transform with an optional (even mirroring) scale. Every triangle is wound clockwise seen from
// the side its vertex normals face, so shapes come out facing outwards whatever the placement.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace content {

// Scale first, then rotation, then position. A negative scale mirrors (left and right parts).
struct Place {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 scale = engine::Vector3::one();

  static Place At(engine::Vector3 p) { return Place{p, {}, engine::Vector3::one()}; }
  static Place At(engine::Vector3 p, engine::Vector3 eulerDegrees) {
    return Place{p, engine::Quaternion::Euler(eulerDegrees), engine::Vector3::one()};
  }
  Place Scaled(engine::Vector3 s) const { return Place{position, rotation, s}; }
  engine::Vector3 Point(engine::Vector3 local) const;
  engine::Vector3 Normal(engine::Vector3 localNormal) const;
  bool mirrors() const { return scale.x * scale.y * scale.z < 0; }
};

// A point of a lathe profile: distance from the Y axis and height. A sharp point splits the
// normal, giving a crease (the rim of a cylinder's cap).
struct ProfilePoint {
  float radius = 0;
  float y = 0;
  bool sharp = false;
  engine::Vector2 normal;  // (radial, up); zero: taken from the neighbouring segments
};

// A cross-section of a loft: its middle, its half width (across x) and half height (square to
// x and to the way the loft runs), and how square its corners are: 2 an ellipse, higher a box
// with ever tighter rounded corners.
struct LoftSection {
  engine::Vector3 centre;
  float halfWidth = 0.01f, halfHeight = 0.01f;
  float squareness = 2.5f;
};

// The vertices one shape added, for shading them afterwards.
struct VertexRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name);

  // Colour of the vertices of the next shapes.
  MeshBuilder& colour(engine::Color c) {
    colour_ = c;
    return *this;
  }
  // The surface finish of the next shapes (say wood, metal, rubber: numbered by the caller), for
  // meshes split by finish so that each is drawn with its own material.
  MeshBuilder& finish(std::uint8_t f) {
    finish_ = f;
    return *this;
  }

  // How finely the next round shapes (ellipsoids, lathes, limbs, frusta, capsules) are divided:
  // 1 as each asks, less for a coarser stand-in of the same model (never so few that a shape
  // loses its volume).
  MeshBuilder& detail(float d) {
    detail_ = d;
    return *this;
  }

  // A box of `size` centred on the origin; `bevel` rounds its edges by that radius.
  VertexRange Box(engine::Vector3 size, const Place& at = {}, float bevel = 0);
  // An ellipsoid of the three radii.
  VertexRange Ellipsoid(engine::Vector3 radii, const Place& at = {}, int rings = 8, int segments = 12);
  // A profile turned about the Y axis; points run from the bottom up.
  VertexRange Lathe(std::span<const ProfilePoint> profile, const Place& at = {}, int segments = 12);
  // A capped cone stump along +Y from height 0 to `height` (a cylinder when the radii match, a
  // cone when the top radius is 0).
  VertexRange Frustum(float bottomRadius, float topRadius, float height, const Place& at = {}, int segments = 12);
  // A capsule along +Y: `length` end to end, caps included, its base on the origin.
  VertexRange Capsule(float radius, float length, const Place& at = {}, int segments = 10);
  // A tapered capsule from one point to another with rounded ends of the two radii; `squash`
  // flattens its cross-section (x across, z along the limb's bending plane).
  VertexRange Limb(engine::Vector3 from, engine::Vector3 to, float fromRadius, float toRadius, int segments = 8,
                   engine::Vector2 squash = {1, 1});
  // Part of a torus around the local Z axis: the ring lies in the XY plane, starting on +X and
  // turning towards +Y by `degrees`; open arcs are left uncapped.
  VertexRange TorusArc(float majorRadius, float minorRadius, float degrees, const Place& at = {}, int segments = 16,
                       int sides = 8);
  // A smooth tube through cross-sections laid in the YZ plane (stocks, grips, fore-ends): each
  // section stands square to the path through the middles, so a loft may run along the bore or
  // bend down into a grip; both ends are capped flat.
  VertexRange Loft(std::span<const LoftSection> sections, const Place& at = {}, int segments = 16);
  VertexRange Loft(std::initializer_list<LoftSection> sections, const Place& at = {}, int segments = 16) {
    return Loft(std::span<const LoftSection>(sections.begin(), sections.size()), at, segments);
  }
  // A flat outline in the XY plane (any winding, convex or not, no holes) pushed out along Z,
  // `depth` deep and centred on z = 0.
  VertexRange Extrude(std::span<const engine::Vector2> outline, float depth, const Place& at = {});
  // A lumpy closed blob (rocks, foliage): a subdivided icosahedron of the radii pushed in and out
  // by up to `roughness` of its size; faceted gives flat facets.
  VertexRange Blob(engine::Vector3 radii, int subdivisions, float roughness, std::uint32_t seed, bool faceted,
                   const Place& at = {});
  // A flat grid in the XZ plane facing +Y, `size` across, of cellsX x cellsZ squares.
  VertexRange Grid(engine::Vector2 size, int cellsX, int cellsZ, const Place& at = {});

  // A flat fan of one face (grass blades, petals): points in order round its edge with one normal
  // and a colour each; drawn from both sides only with a double-sided material.
  VertexRange Sliver(std::span<const engine::Vector3> points, engine::Vector3 normal, std::span<const engine::Color> colours);
  VertexRange Sliver(std::initializer_list<engine::Vector3> points, engine::Vector3 normal,
                     std::initializer_list<engine::Color> colours) {
    return Sliver(std::span<const engine::Vector3>(points.begin(), points.size()), normal,
                  std::span<const engine::Color>(colours.begin(), colours.size()));
  }

  // Recolours vertices by their position and normal (in mesh space).
  void Shade(VertexRange range, const std::function<engine::Color(engine::Vector3, engine::Vector3, engine::Color)>& f);
  // Copies another mesh in, placed.
  VertexRange Append(const engine::Mesh& other, const Place& at = {});
  // Room for this many more vertices and indices, so appending many pieces copies nothing.
  void Reserve(std::size_t vertices, std::size_t indices);

  std::size_t vertexCount() const { return mesh_.vertices.size(); }
  std::size_t triangleCount() const { return mesh_.indices.size() / 3; }
  // The finished mesh with its bounds; closed when every shape in it was.
  engine::Mesh Build();
  // The finished mesh split by finish: element f holds the triangles whose shapes had finish f
  // (finishes of `count` or more go to the last), each with its own bounds.
  std::vector<engine::Mesh> BuildFinishes(int count);

 private:
  std::uint32_t Vertex(engine::Vector3 p, engine::Vector3 n, engine::Vector2 uv = {});
  // Adds a triangle wound to face the way its vertex normals point; slivers are dropped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  VertexRange Since(std::uint32_t first) const {
    return {first, std::uint32_t(mesh_.vertices.size()) - first};
  }

  engine::Mesh mesh_;
  std::vector<std::uint8_t> finishes_;  // per vertex
  // The next shapes leave edges open (a sheet, a tube, an open arc): the finish they are in is no
  // closed surface.
  void Opens() { openFinishes_.set(finish_); }
  std::bitset<256> openFinishes_;
  // `n` divisions as asked, scaled by the detail, at least `least`.
  int Divisions(int n, int least) const;
  engine::Color colour_ = engine::Color::white();
  std::uint8_t finish_ = 0;
  float detail_ = 1;
};

// Vertex colour helpers for shapes: a darker back and lighter belly reads as form under flat
// ambient light, and small colour noise keeps large surfaces from looking plastic.
engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color Scaled(engine::Color c, float brightness);

}  // namespace content
