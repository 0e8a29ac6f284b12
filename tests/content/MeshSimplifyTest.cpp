// Coarse stand-ins for far away: far fewer triangles, the same size, and thin parts kept.
#include "content/MeshSimplify.h"

#include <gtest/gtest.h>

#include "content/AnimalModels.h"
#include "content/Primitives.h"
#include "platform/render/MeshRenderer.h"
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

TEST(MeshSimplify, AnimalPartsCarryTheirStandIns) {
  testsupport::HeadlessEngine headless;
  auto& stag = headless->CreateObject("Stag");
  BuildAnimal(stag, Species::Stag);
  int withStandIn = 0;
  for (const engine::MeshRenderer* r : stag.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->mesh->lowDetail) continue;
    ++withStandIn;
    EXPECT_LT(r->mesh->lowDetail->indices.size(), r->mesh->indices.size());
    // About thirty pixels tall by then: tens of metres for a stag, not a few, not hundreds.
    EXPECT_GT(r->mesh->lowDetailDistance, 20.0f);
    EXPECT_LT(r->mesh->lowDetailDistance, 120.0f);
  }
  EXPECT_GE(withStandIn, 5) << "body, neck, head and legs at least";
}

}  // namespace
}  // namespace content
