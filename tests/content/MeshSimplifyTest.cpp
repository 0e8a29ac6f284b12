// Coarse stand-ins for far away: far fewer triangles, the same size, and thin parts kept.
#include "content/MeshSimplify.h"

#include <gtest/gtest.h>

#include "content/AnimalModels.h"
#include "content/MeshChecks.h"
#include "content/Primitives.h"
#include "platform/render/PartsRenderer.h"
#include "support/HeadlessEngine.h"

namespace content {
namespace {

using engine::Vector3;

TEST(MeshSimplify, FewerTrianglesSameSizeThinPartsKept) {
  struct Case {
    const char* name;
    engine::Mesh mesh;
  };
  auto build = [](auto&& shape) {
    MeshBuilder b("shape");
    shape(b);
    return b.Build();
  };
  const Case cases[] = {
      {"ellipsoid", build([](MeshBuilder& b) { b.Ellipsoid({0.4f, 0.3f, 0.7f}, {}, 8, 12); })},
      {"thin leg", build([](MeshBuilder& b) { b.Limb({0, 0, 0}, {0, -0.5f, 0.05f}, 0.04f, 0.025f, 8); })},
      {"torso and legs", build([](MeshBuilder& b) {
         b.Ellipsoid({0.2f, 0.25f, 0.6f}, {}, 8, 12);
         b.Limb({0.1f, -0.1f, 0.4f}, {0.1f, -0.9f, 0.4f}, 0.045f, 0.03f, 8);
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Mesh low = Simplified(c.mesh, SimplifyCellFor(c.mesh));
    // Still a closed surface facing out: its back faces may be left out of the sun's map.
    EXPECT_TRUE(low.closed);
    EXPECT_EQ(contenttest::OpenEdges(low), 0);
    EXPECT_FALSE(InsideOutAnywhere(low));
    EXPECT_GT(contenttest::SignedVolume(low), 0);
    EXPECT_LT(low.indices.size() * 10, c.mesh.indices.size() * 7) << "saves at least 30%";
    EXPECT_GE(low.indices.size(), 3u * 8u) << "still a body";
    const Vector3 size = c.mesh.boundsMax - c.mesh.boundsMin, lowSize = low.boundsMax - low.boundsMin;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(lowSize[axis], size[axis], size[axis] * 0.35f + 0.01f) << axis;
    for (std::size_t t = 0; t < low.indices.size(); t += 3) {
      ASSERT_LT(low.indices[t + 2], low.vertices.size());
      EXPECT_TRUE(low.indices[t] != low.indices[t + 1] && low.indices[t + 1] != low.indices[t + 2] &&
                  low.indices[t] != low.indices[t + 2]);
    }
  }
}

// A place inside the surface fewer times than outside (a piece turned inside out) is found
// wherever it lies; a hollow and twin sheets are none.
TEST(MeshSimplify, APieceInsideOutIsFound) {
  struct Box {
    float size, x;
    bool turned;
  };
  auto boxes = [](std::initializer_list<Box> list) {
    engine::Mesh all;
    for (auto [size, x, turned] : list) {
      MeshBuilder one("box");
      one.Box({size, size * 0.8f, size * 1.2f}, Place::At({x, 0, 0}));
      const engine::Mesh box = one.Build();
      const auto base = std::uint32_t(all.vertices.size());
      all.vertices.insert(all.vertices.end(), box.vertices.begin(), box.vertices.end());
      for (std::size_t t = 0; t + 2 < box.indices.size(); t += 3)
        all.indices.insert(all.indices.end(), {base + box.indices[t], base + box.indices[t + (turned ? 2 : 1)],
                                               base + box.indices[t + (turned ? 1 : 2)]});
    }
    all.RecalculateBounds();
    return all;
  };
  struct Case {
    const char* name;
    engine::Mesh mesh;
    bool insideOut;
  };
  const Case cases[] = {
      {"a box", boxes({{1, 0, false}}), false},
      {"a box in a box", boxes({{1, 0, false}, {0.5f, 0.1f, false}}), false},
      {"a hollow box", boxes({{1, 0, false}, {0.5f, 0.1f, true}}), false},
      {"a box turned inside out", boxes({{1, 0, true}}), true},
      {"a box beside a turned one", boxes({{1, 0, false}, {0.5f, 2, true}}), true},
      {"a box through a turned one", boxes({{1, 0, false}, {0.5f, 0.6f, true}}), true},
      {"a box and its turned twin", boxes({{1, 0, false}, {1, 0, true}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InsideOutAnywhere(c.mesh), c.insideOut);
  }
}

// An animal's model turns coarser twice: fewer sides from where that is under a pixel, the
// clustered stand-in at about thirty pixels tall; each form rides on the same parts.
TEST(MeshSimplify, AnAnimalCarriesItsStandInsPartByPart) {
  testsupport::HeadlessEngine headless;
  auto& stag = headless->CreateObject("Stag");
  BuildAnimal(stag, Species::Stag);
  const auto* drawn = stag.GetComponent<engine::PartsRenderer>();
  ASSERT_TRUE(drawn && drawn->mesh && drawn->mesh->lowDetail && drawn->mesh->lowDetail->lowDetail);
  const engine::Mesh& full = *drawn->mesh;
  const engine::Mesh& mid = *full.lowDetail;
  const engine::Mesh& low = *mid.lowDetail;
  EXPECT_EQ(low.lowDetail, nullptr);
  EXPECT_LT(mid.indices.size() * 10, full.indices.size() * 8);
  EXPECT_LT(low.indices.size() * 10, mid.indices.size() * 8);
  // The far one about thirty pixels tall: tens of metres for a stag, not a few, not hundreds.
  EXPECT_GT(full.lowDetailDistance, 5.0f);
  EXPECT_LT(full.lowDetailDistance, mid.lowDetailDistance);
  EXPECT_GT(mid.lowDetailDistance, 20.0f);
  EXPECT_LT(mid.lowDetailDistance, 120.0f);
  for (const engine::Mesh* form : {&mid, &low}) {
    SCOPED_TRACE(form->name);
    ASSERT_EQ(form->vertexParts.size(), form->vertices.size());
    ASSERT_EQ(form->partBounds.size(), full.partBounds.size());
    std::vector<int> formCount(full.partBounds.size()), fullCount(full.partBounds.size());
    for (std::uint8_t p : form->vertexParts) ++formCount.at(p);
    for (std::uint8_t p : full.vertexParts) ++fullCount.at(p);
    for (std::size_t p = 0; p < full.partBounds.size(); ++p) {
      SCOPED_TRACE(p);
      EXPECT_GT(formCount[p], 0);
      EXPECT_LE(formCount[p], fullCount[p]);
      for (int axis = 0; axis < 3; ++axis) {
        const float size = full.partBounds[p].max[axis] - full.partBounds[p].min[axis];
        EXPECT_NEAR(form->partBounds[p].max[axis] - form->partBounds[p].min[axis], size, size * 0.35f + 0.01f) << axis;
      }
    }
  }
}

}  // namespace
}  // namespace content
