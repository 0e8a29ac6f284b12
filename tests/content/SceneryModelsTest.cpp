// Scenery: cheap meshes that stand on their origin at real sizes, closed and facing out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/AnimalModels.h"
#include "content/GroundCoverModels.h"
#include "content/MeshSimplify.h"
#include "content/MeshChecks.h"
#include "content/ModelParts.h"
#include "content/RifleModels.h"
#include "content/SceneryModels.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PartsRenderer.h"
#include "support/HeadlessEngine.h"

namespace {

// One mesh under test with the limits it must keep. The heights bound the top of the mesh above
// its origin, not its full extent, so a base sunk a little below the ground earns a tree nothing.
struct Item {
  std::string name;
  engine::MeshPtr mesh;
  int maxTriangles;
  float minHeight, maxHeight;
};

std::vector<Item> Items() {
  std::vector<Item> items;
  for (int v = 0; v < content::kPineVariants; ++v) {
    items.push_back({"pine " + std::to_string(v), content::PineTreeMesh(v), 200, 8, 17});
    items.push_back({"snowy pine " + std::to_string(v), content::PineTreeMesh(v, true), 200, 8, 17});
  }
  for (int v = 0; v < content::kBroadleafVariants; ++v)
    items.push_back({"broadleaf " + std::to_string(v), content::BroadleafTreeMesh(v), 450, 6, 13});
  for (int v = 0; v < content::kBushVariants; ++v) items.push_back({"bush " + std::to_string(v), content::BushMesh(v), 250, 0.5f, 2.5f});
  for (int v = 0; v < content::kRockVariants; ++v) items.push_back({"rock " + std::to_string(v), content::RockMesh(v), 120, 0.3f, 2.5f});
  // The lower limit follows the floor constant: raise the floor and the top must rise with it,
  // staying at least 1 above the floor, while the upper limit stays fixed at 6.
  items.push_back({"stand", content::HuntingStandMesh(), 800, content::kHuntingStandFloor + 1, 6});
  items.push_back({"fence", content::FenceSectionMesh(), 60, 1, 1.5f});
  return items;
}

TEST(Scenery, CheapClosedOutwardAndStandingOnTheGround) {
  for (const Item& item : Items()) {
    SCOPED_TRACE(item.name);
    const engine::Mesh& m = *item.mesh;
    // Three indices make one triangle, so a pine's limit of 200 allows up to 600 indices.
    EXPECT_LE(int(m.indices.size() / 3), item.maxTriangles);
    // This is the mesh's own claim; the count of open edges below tests whether the claim is true.
    EXPECT_TRUE(m.closed) << "its back faces may be left out of the sun's map";
    EXPECT_EQ(contenttest::OpenEdges(m), 0);
    EXPECT_FALSE(content::InsideOutAnywhere(m));
    EXPECT_EQ(contenttest::WindingAgainstNormals(m), 0);
    // Signed volume is a sum over the whole mesh: turn all the faces round and it changes sign.
    // One small flipped piece can hide in a sum that stays positive, so this check does not
    // replace the ones above it.
    EXPECT_GT(contenttest::SignedVolume(m), 0);
    // With the next check this keeps the lowest point above -0.6 and no higher than 0.02. A base
    // sunk by 0.3 passes; one floating at 0.05 fails.
    EXPECT_LE(m.boundsMin.y, 0.02f) << "reaches the ground";
    EXPECT_GT(m.boundsMin.y, -0.6f) << "not buried";
    EXPECT_GE(m.boundsMax.y, item.minHeight);
    EXPECT_LE(m.boundsMax.y, item.maxHeight);
  }
}

// Trees, bushes and ground cover drawn far off in their stand-ins: far fewer vertices for the
// vertex stage to shade, the same height and nearly the same spread, and the trees still closed.
TEST(Scenery, StandInsAreCheaperWithTheSameOutline) {
  struct StandIn {
    std::string name;
    engine::MeshPtr mesh;
    bool closed;
  };
  std::vector<StandIn> all;
  for (const Item& item : Items())
    if (item.mesh->lowDetail) all.push_back({item.name, item.mesh, true});
  for (int kind = 0; kind < content::kGroundCoverKinds; ++kind)
    for (int v = 0; v < content::kGroundCoverVariants; ++v)
      all.push_back({"ground cover " + std::to_string(kind) + "/" + std::to_string(v),
                     content::GroundCoverMesh(content::GroundCover(kind), v), false});
  EXPECT_GE(all.size(), std::size_t(content::kPineVariants * 2 + content::kBroadleafVariants + content::kBushVariants +
                                    content::kGroundCoverKinds * content::kGroundCoverVariants))
      << "every tree, bush and tuft has one";
  for (const StandIn& s : all) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.mesh->lowDetail);
    const engine::Mesh &full = *s.mesh, &low = *s.mesh->lowDetail;
    EXPECT_GT(full.lowDetailDistance, 5.0f);
    // At most three quarters of the vertices, written as a product so that no division rounds: a
    // full mesh of 400 allows 300, and 301 fails. The indices may stay equal in number.
    EXPECT_LE(low.vertices.size() * 4, full.vertices.size() * 3);
    EXPECT_LE(low.indices.size(), full.indices.size());
    // The slack below scales with this size. Axis 1 is the height and gets 3 percent, the other
    // two get 15: a tree 10 high and 4 wide may differ by 0.3 at top and bottom and by 0.6 at each
    // side.
    const engine::Vector3 size = full.boundsMax - full.boundsMin;
    for (int axis = 0; axis < 3; ++axis) {
      // Fewer sides round a trunk or tier cut its corners a little.
      const float slack = axis == 1 ? 0.03f * size[axis] : 0.15f * size[axis];
      EXPECT_NEAR(low.boundsMin[axis], full.boundsMin[axis], slack) << "axis " << axis;
      EXPECT_NEAR(low.boundsMax[axis], full.boundsMax[axis], slack) << "axis " << axis;
    }
    // Tufts and flowers are open sheets; what says it is closed (a stone, a tree) is.
    if (s.closed) {
      EXPECT_TRUE(low.closed);
    }
    // An open sheet has free edges and encloses no volume, so the checks below would mean nothing
    // for it.
    if (!low.closed) continue;
    EXPECT_EQ(contenttest::OpenEdges(low), 0);
    EXPECT_FALSE(content::InsideOutAnywhere(low));
    EXPECT_EQ(contenttest::WindingAgainstNormals(low), 0);
    EXPECT_GT(contenttest::SignedVolume(low), 0);
  }
}

TEST(Scenery, VariantsDifferWrapRoundAndSnowShowsWhite) {
  // Pointers are compared, not shapes: asking again for a variant has to give the very same mesh,
  // and another variant a different one.
  EXPECT_NE(content::PineTreeMesh(0).get(), content::PineTreeMesh(1).get());
  EXPECT_EQ(content::PineTreeMesh(content::kPineVariants).get(), content::PineTreeMesh(0).get());
  // Wrapping must work below zero too. In C++ the remainder of -1 is -1, so a plain % on the index
  // would not lead to the last rock.
  EXPECT_EQ(content::RockMesh(-1).get(), content::RockMesh(content::kRockVariants - 1).get());
  // Counts vertices with all three channels above 0.8, each true comparison adding 1. A colour of
  // (0.9, 0.9, 0.7) does not count.
  auto whites = [](const engine::Mesh& m) {
    int n = 0;
    for (const auto& v : m.vertices) n += v.color.r > 0.8f && v.color.g > 0.8f && v.color.b > 0.8f;
    return n;
  };
  // Zero on the bare tree shows that its own colours never pass for snow, so the whites counted on
  // the snowy one come from the snow.
  EXPECT_EQ(whites(*content::PineTreeMesh(0)), 0);
  EXPECT_GT(whites(*content::PineTreeMesh(0, true)), 20);
}

TEST(Scenery, WaterIsAnUpwardGridUnderTheWaterShader) {
  testsupport::HeadlessEngine headless;
  auto& lake = headless->CreateObject("Lake");
  // The first size runs along x and the second along z, as the bounds checked below show.
  content::BuildWater(lake, 60, 40);
  auto* r = lake.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->material->shader, engine::ShaderKind::Water);
  EXPECT_TRUE(r->material->transparent);
  EXPECT_NEAR(r->mesh->boundsMax.x - r->mesh->boundsMin.x, 60, 1e-3);
  EXPECT_NEAR(r->mesh->boundsMax.z - r->mesh->boundsMin.z, 40, 1e-3);
  for (const auto& v : r->mesh->vertices) EXPECT_EQ(v.normal, engine::Vector3::up());
  // Asking for the same size again returns the mesh the renderer already holds, not a second copy.
  EXPECT_EQ(content::WaterMesh(60, 40).get(), r->mesh.get());
}

// Every form an animal is drawn in, the far stand-in too, is a closed surface facing out (so its
// back faces can be left out of the sun's map); the full and middle forms agree with their normals
// (their shapes are built whole), the far one has no piece turned inside out.
TEST(ModelMeshes, EveryAnimalFormIsClosedAndEveryRifleFacesOut) {
  testsupport::HeadlessEngine headless;
  for (content::Species s : content::AllSpecies()) {
    auto& root = headless->CreateObject("a");
    content::BuildAnimal(root, s);
    const auto* model = root.GetComponent<engine::PartsRenderer>();
    ASSERT_TRUE(model && model->mesh);
    int forms = 0;
    // Follows lowDetail from the full form to the one that has none. The counter goes up in the
    // loop's step, so afterwards it holds the number of forms visited.
    for (const engine::Mesh* m = model->mesh.get(); m; m = m->lowDetail.get(), ++forms) {
      SCOPED_TRACE(m->name);
      EXPECT_TRUE(m->closed);
      EXPECT_EQ(contenttest::OpenEdges(*m), 0);
      if (m->lowDetail) {
        EXPECT_EQ(contenttest::WindingAgainstNormals(*m), 0);
      } else {
        // The form the sun's map draws: no piece of its clustered parts inside out.
        EXPECT_FALSE(content::InsideOutAnywhere(*m));
      }
      EXPECT_GT(contenttest::SignedVolume(*m), 0);
    }
    EXPECT_EQ(forms, 3) << "full, middle and far";
  }
  // Rifles are numbered from 1, unlike the mesh variants, so the loop includes kRifleCount.
  for (int n = 1; n <= content::kRifleCount; ++n) {
    auto& root = headless->CreateObject("r");
    content::BuildRifle(root, n);
    // A rifle is a tree of separate renderers, so each part is checked on its own and a failure
    // names the part's mesh.
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
      SCOPED_TRACE(r->mesh->name);
      EXPECT_EQ(contenttest::WindingAgainstNormals(*r->mesh), 0);
      EXPECT_GT(contenttest::SignedVolume(*r->mesh), 0);
      // Rifle parts may be open; just those that claim to be closed are held to it.
      if (r->mesh->closed) {
        EXPECT_EQ(contenttest::OpenEdges(*r->mesh), 0) << "a part that says it is closed is";
      }
    }
  }
  for (const engine::MeshPtr& m : {content::ShellCaseMesh(), content::BulletMesh()}) {
    EXPECT_TRUE(m->closed) << m->name;
    EXPECT_EQ(contenttest::OpenEdges(*m), 0) << m->name;
    EXPECT_GT(contenttest::SignedVolume(*m), 0) << m->name;
  }
}

// What the device relies on to hold a model's only copy: its source makes it again as it was,
// its coarser stand-in too.
TEST(ModelMeshes, EveryCachedMeshAndItsStandInAreMadeAgainAsTheyWere) {
  testsupport::HeadlessEngine headless;
  std::vector<engine::MeshPtr> meshes;
  for (const Item& item : Items()) meshes.push_back(item.mesh);
  meshes.push_back(content::GroundCoverMesh(content::GroundCover::Flowers, 1));
  meshes.push_back(content::ShellCaseMesh());
  for (content::Species s : content::AllSpecies()) {
    auto& root = headless->CreateObject("a");
    content::BuildAnimal(root, s);
    for (auto* r : root.GetComponentsInChildren<engine::PartsRenderer>()) meshes.push_back(r->mesh);
  }
  for (int n = 1; n <= content::kRifleCount; ++n) {
    auto& root = headless->CreateObject("r");
    content::BuildRifle(root, n);
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) meshes.push_back(r->mesh);
  }
  // Equality is exact, with no tolerance: a mesh made again has to match to the last value, in the
  // same order. The sizes are compared first, which keeps the index into b within range in the
  // loop.
  auto same = [](const engine::Mesh& a, const engine::Mesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.vertexParts != b.vertexParts) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
      const engine::MeshVertex &u = a.vertices[i], &v = b.vertices[i];
      if (!(u.position == v.position && u.normal == v.normal && u.uv.x == v.uv.x && u.uv.y == v.uv.y &&
            u.color == v.color))
        return false;
    }
    return true;
  };
  int standIns = 0;
  // Without a mesh that has vertexParts, comparing them would match empty against empty and prove
  // nothing.
  EXPECT_TRUE(std::any_of(meshes.begin(), meshes.end(), [](const engine::MeshPtr& m) { return !m->vertexParts.empty(); }))
      << "the animals' merged models are among them";
  for (const engine::MeshPtr& mesh : meshes) {
    // Takes in the mesh itself and then each coarser form behind it, as every one of them needs a
    // source of its own.
    for (const engine::Mesh* m = mesh.get(); m; m = m->lowDetail.get()) {
      SCOPED_TRACE(m->name);
      ASSERT_TRUE(m->source);
      EXPECT_TRUE(same(m->source->Make(), m->Geometry()));
      // Adds 1 for each link after the first, so an animal drawn in three forms adds 2.
      standIns += m != mesh.get();
    }
  }
  EXPECT_GT(standIns, 20) << "the trees' and animals' stand-ins are among them";
}

}  // namespace
