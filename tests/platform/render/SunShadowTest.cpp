#include "platform/render/SunShadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct FitCase {
  const char* name;
  Vector3 viewEuler;
  float fieldOfView;
  Vector3 light;
};

// The corners of the view out to the distance, as FitSunShadow must cover them.
std::vector<Vector3> Corners(const ShadowView& v, float distance) {
  std::vector<Vector3> out;
  const float t = std::tan(v.fieldOfView * 0.5f * Mathf::Deg2Rad);
  for (float d : {v.nearClip, distance})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) out.push_back(v.position + v.rotation * Vector3{sx * d * t * v.aspect, sy * d * t, d});
  return out;
}

TEST(SunShadow, TheBoxHoldsTheViewOutToTheDistanceAndTheCastersTowardsTheSun) {
  const FitCase cases[] = {
      {"level view, sun high behind", {5, 0, 0}, 60, {0.3f, -0.9f, 0.3f}},
      {"looking down, low sun from the side", {40, 120, 0}, 60, {-0.9f, -0.3f, 0.1f}},
      {"zoomed", {2, -70, 0}, 8, {0.2f, -0.7f, -0.6f}},
      {"sun straight overhead", {10, 30, 0}, 60, {0, -1, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ShadowView view{{12, 3, -40}, Quaternion::Euler(c.viewEuler), c.fieldOfView, 4.0f / 3.0f, 0.3f};
    const SunShadowBox box = FitSunShadow(view, c.light, 60, 1024, 50);
    for (const Vector3& corner : Corners(view, 60)) {
      const Vector3 p = box.Project(corner);
      EXPECT_LE(std::fabs(p.x), 1.0f);
      EXPECT_LE(std::fabs(p.y), 1.0f);
      EXPECT_GT(p.z, -1.0f);
      EXPECT_LT(p.z, 1.0f);
      // A tree 40 m further towards the sun still throws its shade in.
      EXPECT_GE(box.Project(corner - box.forward * 40).z, -1.0f);
    }
    EXPECT_NEAR(Vector3::Dot(box.right, box.up), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(box.up, box.forward), 0, 1e-5f);
  }
}

TEST(SunShadow, TheBoxMovesByWholeTexelsAndKeepsItsSizeAsTheViewTurnsALittle) {
  ShadowView view{{0, 2, 0}, Quaternion::Euler(4, 10, 0), 60, 16.0f / 9.0f, 0.3f};
  const Vector3 light{0.4f, -0.8f, 0.45f};
  const SunShadowBox first = FitSunShadow(view, light, 60, 2048);
  for (int step = 1; step <= 20; ++step) {
    view.position = view.position + Vector3{0.013f, 0, 0.021f};
    view.rotation = Quaternion::Euler(4, 10 + 0.05f * float(step), 0);
    const SunShadowBox box = FitSunShadow(view, light, 60, 2048);
    EXPECT_FLOAT_EQ(box.halfSize, first.halfSize) << "step " << step;
    // Texels of the map sit on the same places of the land: the shift is a whole number of them.
    const float dx = (box.x - first.x) / first.texel(), dy = (box.y - first.y) / first.texel();
    EXPECT_NEAR(dx, std::round(dx), 1e-2f) << "step " << step;
    EXPECT_NEAR(dy, std::round(dy), 1e-2f) << "step " << step;
  }
}

}  // namespace
}  // namespace engine
