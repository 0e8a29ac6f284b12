// The mesh builders: every closed shape is watertight, wound to face out and agrees with its
// normals, however it is placed (mirrored too); volumes come out right; the cache shares meshes.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

#include "content/AnimalModels.h"
#include "content/MeshCache.h"
#include "content/MeshChecks.h"
#include "content/Primitives.h"
#include "platform/render/PartsRenderer.h"
#include "support/HeadlessEngine.h"

namespace {

using content::MeshBuilder;
using content::Place;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = engine::Mathf::PI;

// One shape to be tested at several placements. The tolerance is a share of the expected volume,
// not an absolute amount: 0.02 allows two percent.
struct Shape {
  const char* name;
  std::function<void(MeshBuilder&, const Place&)> add;
  double volume;  // expected, 0 when not checked exactly
  double tolerance;
};

// A concave outline with its inner corner at (1, 1). Its area is a 2 x 1 foot plus a 1 x 2
// upright, 4 in all, so extruding it by 0.5 gives a volume of 2.
const std::vector<Vector2> kLShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Volumes are for scale one. Round shapes get a few percent of slack because flat facets only
// approach the curve. The limbs take two end points and ignore the placement, and the capsule
// keeps position and rotation but sets its scale to one. A new closed shape belongs in this list,
// with volume 0 if no exact figure is known.
std::vector<Shape> Shapes() {
  return {
      {"box", [](MeshBuilder& m, const Place& p) { m.Box({1, 2, 3}, p); }, 6.0, 1e-4},
      {"bevelled box", [](MeshBuilder& m, const Place& p) { m.Box({1, 2, 3}, p, 0.2f); }, 6.0 * 0.97, 0.05},
      {"ellipsoid", [](MeshBuilder& m, const Place& p) { m.Ellipsoid({1, 0.5f, 2}, p, 16, 24); },
       4.0 / 3.0 * kPi * 1 * 0.5 * 2, 0.03},
      {"cylinder", [](MeshBuilder& m, const Place& p) { m.Frustum(0.5f, 0.5f, 2, p, 32); }, kPi * 0.25 * 2, 0.02},
      {"cone", [](MeshBuilder& m, const Place& p) { m.Frustum(1, 0, 3, p, 32); }, kPi * 1 * 3 / 3.0, 0.02},
      {"frustum", [](MeshBuilder& m, const Place& p) { m.Frustum(1, 0.5f, 1, p, 32); },
       kPi * 1 / 3.0 * (1 + 0.5 + 0.25), 0.02},
      {"capsule", [](MeshBuilder& m, const Place& p) { m.Capsule(0.5f, 3, Place{p.position, p.rotation, {1, 1, 1}}, 24); },
       kPi * 0.25 * 2 + 4.0 / 3.0 * kPi * 0.125, 0.03},
      {"limb", [](MeshBuilder& m, const Place&) { m.Limb({0, 0, 0}, {1, 1, 0}, 0.2f, 0.1f, 12); }, 0, 0},
      {"squashed limb", [](MeshBuilder& m, const Place&) { m.Limb({0, 0, 0}, {0, -1, 0.2f}, 0.2f, 0.1f, 8, {0.5f, 1}); }, 0, 0},
      {"torus", [](MeshBuilder& m, const Place& p) { m.TorusArc(1, 0.25f, 360, p, 48, 16); }, 2 * kPi * kPi * 1 * 0.0625, 0.05},
      {"extruded L", [](MeshBuilder& m, const Place& p) { m.Extrude(kLShape, 0.5f, p); }, 4 * 0.5, 1e-4},
      {"faceted blob", [](MeshBuilder& m, const Place& p) { m.Blob({1, 0.6f, 0.8f}, 1, 0.2f, 3, true, p); }, 0, 0},
      {"smooth blob", [](MeshBuilder& m, const Place& p) { m.Blob({1, 1, 1}, 2, 0.1f, 9, false, p); }, 0, 0},
  };
}

// Builds every shape at every placement in a fresh builder. Shared edges, winding, normal length
// and the sign of the volume are checked separately, because a mesh can pass one and fail another:
// a shape turned wholly inside out has no open edge, yet its volume is negative.
TEST(Primitives, ClosedShapesAreWatertightOutwardAndMatchTheirNormalsWhereverPlaced) {
  const Place places[] = {
      Place{},
      Place::At({3, -1, 2}, {30, 45, 60}),
      Place{{0, 1, 0}, engine::Quaternion::Euler(10, 20, 30), {2, 0.5f, 1}},
      Place{{1, 0, 0}, engine::Quaternion::Euler(0, 90, 0), {-1, 1, 1}},  // mirrored: a left-hand part
  };
  for (const Shape& s : Shapes()) {
    for (std::size_t k = 0; k < std::size(places); ++k) {
      SCOPED_TRACE(std::string(s.name) + " placement " + std::to_string(k));
      MeshBuilder b(s.name);
      s.add(b, places[k]);
      engine::Mesh m = b.Build();
      ASSERT_GT(m.indices.size(), 0u);
      EXPECT_TRUE(m.closed);
      EXPECT_EQ(contenttest::OpenEdges(m), 0);
      EXPECT_EQ(contenttest::WindingAgainstNormals(m), 0);
      EXPECT_TRUE(contenttest::UnitNormals(m));
      // The signed volume is positive only when the faces as a whole look outwards. Mirroring
      // reverses the winding of triangles, so the placement with x scale -1 fails here unless the
      // builder turns them back.
      double v = contenttest::SignedVolume(m);
      EXPECT_GT(v, 0) << "faces look outwards";
      const Vector3 sc = places[k].scale;
      // The unevenly stretched placement, index 2, skips the exact volume but has passed the
      // checks above.
      if (s.volume > 0 && k != 2) {
        // The absolute value matters for the mirrored placement: its scale product is -1, which
        // would otherwise make both the expected volume and the tolerance negative.
        double expect = s.volume * std::fabs(double(sc.x) * sc.y * sc.z);
        EXPECT_NEAR(v, expect, expect * s.tolerance + 1e-6);
      }
    }
  }
}

// Under uneven radii a normal no longer points along the position. At (1.41, 0.35, 0) the position
// leans towards x, but the gradient is about (0.35, 1.41, 0) before normalizing and leans towards
// y. Normals stretched along with the points would fail.
TEST(Primitives, SquashedEllipsoidNormalsStaySquareToTheSurface) {
  MeshBuilder b("e");
  Vector3 r{2, 0.5f, 1};
  b.Ellipsoid(r, Place::At({0, 0, 0}), 12, 16);
  engine::Mesh m = b.Build();
  for (const auto& v : m.vertices) {
    // The gradient of x²/a² + y²/b² + z²/c².
    Vector3 g = Vector3{v.position.x / (r.x * r.x), v.position.y / (r.y * r.y), v.position.z / (r.z * r.z)}.normalized();
    // Both are unit vectors, so 0.999 allows an angle of about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(g, v.normal), 0.999f);
  }
}

// What leaves an edge open says so: a mesh with one open shape is no closed surface, whatever
// closed shapes it also holds, and a builder's next mesh starts closed again.
TEST(Primitives, OpenShapesMakeTheirMeshOpen) {
  const engine::Vector3 leaf[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const engine::Color green[] = {{0, 1, 0}};
  const content::ProfilePoint tube[] = {{0.5f, 0, true, {}}, {0.5f, 1, true, {}}};
  // Each entry leaves at least one edge with a face on one side only: the sheets at their borders,
  // the half ring and the tube at their two ends.
  const std::pair<const char*, std::function<void(MeshBuilder&)>> open[] = {
      {"grid", [](MeshBuilder& m) { m.Grid({1, 1}, 2, 2); }},
      {"sliver", [&](MeshBuilder& m) { m.Sliver(leaf, {0, 0, 1}, green); }},
      {"open arc", [](MeshBuilder& m) { m.TorusArc(1, 0.1f, 180); }},
      {"tube", [&](MeshBuilder& m) { m.Lathe(tube); }},
  };
  for (const auto& [name, add] : open) {
    SCOPED_TRACE(name);
    MeshBuilder b(name);
    // A closed box goes in first, so the mesh can only be open because of the shape added after
    // it.
    b.Box({1, 1, 1});
    add(b);
    const engine::Mesh m = b.Build();
    EXPECT_FALSE(m.closed);
    // Copying a finished mesh into another builder must carry its openness along, or the copy
    // would claim to be closed while still having bare edges.
    MeshBuilder copy("copy");
    copy.Append(m);
    EXPECT_FALSE(copy.Build().closed) << "appended, it stays open";
    // The same builder is used again after Build, which must have cleared both the shapes and the
    // open mark.
    b.Box({1, 1, 1});
    EXPECT_TRUE(b.Build().closed) << "the next mesh starts afresh";
  }
  // Split by finish, each mesh answers for its own shapes.
  MeshBuilder b("split");
  // The open grid has finish 1 to itself, so a single mark for the whole builder would wrongly
  // open meshes 0 and 2.
  b.finish(0).Box({1, 1, 1});
  b.finish(1).Grid({1, 1}, 1, 1);
  b.finish(2).Ellipsoid({0.5f, 0.5f, 0.5f});
  const std::vector<engine::Mesh> parts = b.BuildFinishes(3);
  EXPECT_TRUE(parts[0].closed);
  EXPECT_FALSE(parts[1].closed);
  EXPECT_TRUE(parts[2].closed);
}

TEST(Primitives, OpenArcsFaceAwayFromTheirCentreLineAndGridsFaceUp) {
  MeshBuilder arc("arc");
  arc.TorusArc(0.5f, 0.05f, 180, Place{}, 16, 8);
  engine::Mesh a = arc.Build();
  EXPECT_EQ(contenttest::WindingAgainstNormals(a), 0);
  for (const auto& v : a.vertices) {
    Vector3 flat{v.position.x, v.position.y, 0};
    // The nearest point of the centre line, a circle of radius 0.5 in the xy plane. The tube is
    // only 0.05 thick, so no vertex comes near the axis, where the direction would be undefined. A
    // normal that points away from this centre faces out of the tube.
    Vector3 centre = flat.normalized() * 0.5f;
    EXPECT_GT(Vector3::Dot(v.position - centre, v.normal), 0);
  }
  MeshBuilder grid("grid");
  grid.Grid({10, 4}, 5, 2);
  engine::Mesh g = grid.Build();
  // Neighbouring cells share corners: 5 x 2 cells need 6 x 3 = 18 vertices, and two triangles per
  // cell make 60 indices.
  EXPECT_EQ(g.vertices.size(), 6u * 3u);
  EXPECT_EQ(g.indices.size(), 5u * 2u * 6u);
  EXPECT_EQ(contenttest::WindingAgainstNormals(g), 0);
  for (const auto& v : g.vertices) EXPECT_EQ(v.normal, Vector3::up());
  EXPECT_NEAR(g.boundsMax.x - g.boundsMin.x, 10, 1e-4);
}

TEST(Primitives, ColoursFollowTheBuilderAndShade) {
  MeshBuilder b("c");
  b.colour({1, 0, 0});
  // The colour set last applies to the shapes added after it. Each shape returns the range of
  // vertices it added, which Shade and the loops below use to find it again.
  auto red = b.Box({1, 1, 1});
  b.colour({0, 0, 1});
  auto blue = b.Ellipsoid({1, 1, 1});
  // The callback gets position, normal and current colour for the vertices in the range, and
  // returning c leaves a vertex as it was. The red box is checked too, since it has upward normals
  // that would turn green if shading went beyond its range.
  b.Shade(blue, [](Vector3, Vector3 n, engine::Color c) { return n.y > 0 ? engine::Color{0, 1, 0} : c; });
  engine::Mesh m = b.Build();
  for (std::uint32_t i = red.first; i < red.first + red.count; ++i) EXPECT_EQ(m.vertices[i].color, (engine::Color{1, 0, 0}));
  for (std::uint32_t i = blue.first; i < blue.first + blue.count; ++i) {
    const auto& v = m.vertices[i];
    EXPECT_EQ(v.color, v.normal.y > 0 ? engine::Color(0, 1, 0) : engine::Color(0, 0, 1));
  }
}

TEST(MeshBuilder, SplitsByFinishKeepingEachShapeWhole) {
  MeshBuilder b("split");
  b.finish(0).Box({1, 1, 1});
  b.finish(1).Ellipsoid({0.5f, 0.5f, 0.5f}, Place::At({3, 0, 0}));
  b.finish(7).Box({0.2f, 0.2f, 0.2f}, Place::At({0, 2, 0}));  // beyond the count: joins the last
  // A lone box gives the triangle count to compare with, so the test does not depend on how many
  // triangles a box is made of.
  MeshBuilder alone("box");
  alone.Box({1, 1, 1});
  const std::size_t boxTriangles = alone.triangleCount();
  const std::vector<engine::Mesh> parts = b.BuildFinishes(2);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].indices.size() / 3, boxTriangles);
  // Bounds show which shapes went where. The first mesh holds only the unit box, ending at 0.5. In
  // the second the ellipsoid covers 2.5 to 3.5, so a minimum of -0.1 can only come from the small
  // box.
  EXPECT_NEAR(parts[0].boundsMax.x, 0.5f, 1e-5f);
  EXPECT_NEAR(parts[1].boundsMin.x, -0.1f, 1e-5f) << "the small box went with the last finish";
  EXPECT_NEAR(parts[1].boundsMax.x, 3.5f, 1e-4f);
  // After the split each mesh has its own shorter vertex list, so indices must be renumbered to
  // fit it.
  for (const engine::Mesh& m : parts)
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  EXPECT_EQ(b.vertexCount(), 0u) << "the builder starts afresh";
}

TEST(MeshCache, OneMeshPerKeySharedByEveryModel) {
  int made = 0;
  // Counts its own calls: the second request for the same key must return the stored mesh without
  // running this again.
  auto make = [&] {
    ++made;
    MeshBuilder b("cached");
    b.Box({1, 1, 1});
    return b.Build();
  };
  engine::MeshPtr first = content::CachedMesh("test/cached-box", make);
  engine::MeshPtr again = content::CachedMesh("test/cached-box", make);
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(made, 1);

  testsupport::HeadlessEngine headless;
  auto& a = headless->CreateObject("StagA");
  auto& b = headless->CreateObject("StagB");
  content::BuildAnimal(a, content::Species::Stag);
  // Taken after the first stag, so its meshes are already in the cache. The second may then add
  // none, whatever other tests have cached before.
  std::size_t meshes = content::CachedMeshCount();
  content::BuildAnimal(b, content::Species::Stag);
  EXPECT_EQ(content::CachedMeshCount(), meshes) << "a second stag makes no new meshes";
  const auto* ra = a.GetComponent<engine::PartsRenderer>();
  const auto* rb = b.GetComponent<engine::PartsRenderer>();
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->mesh.get(), rb->mesh.get());
  // Each animal wears its own shade of coat; the renderer batches by everything but the colour.
  const engine::Material &ma = *ra->material, &mb = *rb->material;
  EXPECT_EQ(ma.shader, mb.shader);
  EXPECT_EQ(ma.texture, mb.texture);
  EXPECT_EQ(ma.transparent, mb.transparent);
  EXPECT_EQ(ma.doubleSided, mb.doubleSided);
  const engine::Color ca = ma.color, cb = mb.color;
  // The differences of the three channels are added up, so a small change in any of them counts as
  // another shade.
  EXPECT_GT(std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b), 0.005f) << "two stags, two shades";
  EXPECT_NEAR(ca.g, 1.0f, 0.15f) << "a shade of the painted coat, not another colour";
}

}  // namespace
