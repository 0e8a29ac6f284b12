// What a camera can see: boxes inside, straddling and outside its view volume, and the world box
// of a turned and scaled mesh.
#include "device/WorldCulling.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace device {
namespace {

TEST(WorldCulling, BoxesOutsideTheViewVolumeAreSkipped) {
  // Looking along +z from the origin, 60 degrees high, square, near 0.5, far 100.
  const Frustum f = Frustum::FromViewProjection(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.5f, 100.0f));
  struct Case {
    const char* name;
    glm::vec3 centre, extents;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"straddling the camera", {0, 0, 0}, {1, 1, 1}, true},
      {"beyond the far plane", {0, 0, 110}, {1, 1, 1}, false},
      {"just reaching back inside the far plane", {0, 0, 100.5f}, {1, 1, 1}, true},
      {"far to the right", {20, 0, 10}, {1, 1, 1}, false},
      {"poking in from the right", {6.6f, 0, 10}, {1, 1, 1}, true},
      {"high above", {0, 30, 10}, {1, 1, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Intersects({c.centre, c.extents}), c.seen) << c.name;
}

// A caster's shade thrown along the light: boxes outside the view whose sweep reaches into it
// count, and only as far as the sweep goes.
TEST(WorldCulling, ABoxSweptAlongTheLightCountsWhereItsSweepEntersTheView) {
  const Frustum f = Frustum::FromViewProjection(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.5f, 100.0f));
  const glm::vec3 down{0, -1, 0}, east = glm::normalize(glm::vec3(1, -1, 0));
  struct Case {
    const char* name;
    glm::vec3 centre, direction;
    float length;
    bool seen;
  };
  const Case cases[] = {
      {"high above, shade falling into the view", {0, 30, 20}, down, 40, true},
      {"high above, sweep too short to reach it", {0, 30, 20}, down, 5, false},
      {"high above, shade thrown away from it", {0, 30, 20}, -down, 40, false},
      {"to the left, shade thrown east into it", {-30, 30, 20}, east, 60, true},
      {"to the right, shade thrown east away from it", {30, 1, 20}, east, 60, false},
      {"behind, shade falling behind", {0, 5, -10}, down, 50, false},
      {"inside, not swept", {0, 0, 10}, down, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.IntersectsSwept({c.centre, {1, 1, 1}}, c.direction, c.length), c.seen) << c.name;
}

TEST(WorldCulling, AMeshsWorldBoxFollowsItsTurnScaleAndPlace) {
  engine::Mesh mesh;
  mesh.boundsMin = {-1, 0, -2};
  mesh.boundsMax = {1, 1, 2};
  glm::mat4 m = glm::translate(glm::mat4(1), {10, 0, 5});
  m = glm::rotate(m, glm::radians(90.0f), {0, 1, 0});
  m = glm::scale(m, {2, 2, 2});
  const WorldBox box = BoundsInWorld(mesh, m);
  EXPECT_NEAR(box.center.x, 10, 1e-4f);
  EXPECT_NEAR(box.center.y, 1, 1e-4f);
  EXPECT_NEAR(box.center.z, 5, 1e-4f);
  // Turned a quarter round: its length lies along x now.
  EXPECT_NEAR(box.extents.x, 4, 1e-4f);
  EXPECT_NEAR(box.extents.y, 1, 1e-4f);
  EXPECT_NEAR(box.extents.z, 2, 1e-4f);
}

}  // namespace
}  // namespace device
