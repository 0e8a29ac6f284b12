/*
 * Checks the pose arithmetic of a parent and a child transform: world against local values,
 * reparenting, moving and turning, LookAt, path lookup and the change counter. The expected
 * numbers rest on one convention: a yaw of 90 degrees turns +Z to world +X, and +X to world -Z. A
 * world position is the local one scaled, then rotated, then moved by the parent, and setting a
 * world position runs those steps backwards.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"
#include "support/Near.h"

namespace engine {
namespace {

using testsupport::Near;

class TransformTest : public ::testing::Test {
 protected:
  // Declaration order matters: h is built before the two objects, and parent before child, whose
  // initialiser takes the parent's transform.
  testsupport::HeadlessEngine h;
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.transform());
};

TEST_F(TransformTest, ChildFollowsItsParentsPositionRotationAndScale) {
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().setLocalScale({2, 2, 2});
  // Doubled, this offset is (0, 2, 6); turned by the yaw it is (6, 2, 0); added to the parent's
  // (10, 0, 0) it gives (16, 2, 0).
  child.transform().setLocalPosition({0, 1, 3});

  // Local +Z of the parent is world +X; its scale doubles the offsets.
  EXPECT_TRUE(Near(child.transform().position(), {16, 2, 0}));
  EXPECT_TRUE(child.transform().rotation() == Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Near(child.transform().forward(), Vector3::right()));
  EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));

  // The way back: the world offset from the parent is (0, 0, -4), which is 4 along the parent's
  // own +X, and dividing by the scale of 2 leaves (2, 0, 0).
  child.transform().setPosition({10, 0, -4});
  EXPECT_TRUE(Near(child.transform().localPosition(), {2, 0, 0}));
  EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({10, 0, -4}), {2, 0, 0}));

  child.transform().setRotation(Quaternion::identity());
  EXPECT_TRUE(child.transform().localRotation() == Quaternion::Euler(0, -90, 0));
  EXPECT_TRUE(Near(child.transform().eulerAngles(), {0, 0, 0}, 1e-3f));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  parent.transform().setPosition({5, 0, 0});
  parent.transform().setRotation(Quaternion::Euler(0, 90, 0));
  GameObject& loose = GameObject::Create("loose");
  loose.transform().setPosition({5, 0, 7});
  loose.transform().setRotation(Quaternion::Euler(0, 45, 0));

  // Without a second argument the world pose is kept and the local one worked out anew: the offset
  // (0, 0, 7) points along the parent's -X, hence (-7, 0, 0).
  loose.transform().SetParent(&parent.transform());
  EXPECT_TRUE(Near(loose.transform().position(), {5, 0, 7}));
  EXPECT_TRUE(loose.transform().rotation() == Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(Near(loose.transform().localPosition(), {-7, 0, 0}));
  EXPECT_EQ(parent.transform().childCount(), 2);

  // With false the local numbers are kept, and without a parent they become the world position.
  loose.transform().SetParent(nullptr, false);
  EXPECT_TRUE(Near(loose.transform().position(), {-7, 0, 0}));
  EXPECT_EQ(parent.transform().childCount(), 1);

  // A parent can never become its own descendant.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
  Transform& t = parent.transform();
  t.setRotation(Quaternion::Euler(0, 90, 0));
  t.Translate({0, 0, 2});  // along its own forward, world +X
  EXPECT_TRUE(Near(t.position(), {2, 0, 0}));
  t.Translate({0, 0, 2}, Space::World);
  EXPECT_TRUE(Near(t.position(), {2, 0, 2}));

  t.setRotation(Quaternion::Euler(0, 90, 0));
  t.Rotate({30, 0, 0});  // pitch about its own right axis (world -Z)
  EXPECT_TRUE(Near(t.forward(), {0.8660254f, -0.5f, 0}));
  t.setRotation(Quaternion::Euler(0, 90, 0));
  t.Rotate({30, 0, 0}, Space::World);  // pitch about world X: forward (+X) does not move
  EXPECT_TRUE(Near(t.forward(), Vector3::right()));
  EXPECT_TRUE(Near(t.up(), {0, 0.8660254f, 0.5f}));

  t.setRotation(Quaternion::identity());
  t.Rotate(Vector3::up(), 90);
  EXPECT_TRUE(Near(t.forward(), Vector3::right()));
  EXPECT_TRUE(Near(t.right(), Vector3::back()));

  t.setPosition({1, 0, 0});
  t.setRotation(Quaternion::identity());
  // Both position and heading turn: (1, 0, 0) swings round the origin to (0, 0, -1), and the
  // object's own forward goes from +Z to +X.
  t.RotateAround(Vector3::zero(), Vector3::up(), 90);
  EXPECT_TRUE(Near(t.position(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.forward(), Vector3::right()));
}

TEST_F(TransformTest, LookAtFacesTheTargetWithUpKeptUp) {
  Transform& t = parent.transform();
  t.setPosition({1, 1, 1});
  t.LookAt(Vector3{1, 1, 11});
  EXPECT_TRUE(t.rotation() == Quaternion::identity());
  t.LookAt(Vector3{-9, 1, 1});
  EXPECT_TRUE(Near(t.forward(), Vector3::left()));
  EXPECT_TRUE(Near(t.up(), Vector3::up()));
  // The direction is (0, -10, 10), as far down as ahead, which is a pitch of 45 degrees; looking
  // down counts as positive.
  t.LookAt(Vector3{1, -9, 11});
  EXPECT_TRUE(Near(t.eulerAngles(), {45, 0, 0}, 1e-3f));
  // Looking at its own position changes nothing.
  Quaternion before = t.rotation();
  t.LookAt(t.position());
  EXPECT_TRUE(t.rotation() == before);
}

TEST_F(TransformTest, FindWalksChildPathsByName) {
  GameObject& grandchild = GameObject::Create("leaf", &child.transform());
  EXPECT_EQ(parent.transform().Find("child"), &child.transform());
  // A slash goes one level down, so a deeper object is found by its whole path.
  EXPECT_EQ(parent.transform().Find("child/leaf"), &grandchild.transform());
  EXPECT_EQ(parent.transform().Find("leaf"), nullptr);  // direct children only
  EXPECT_EQ(parent.transform().Find("child/none"), nullptr);
  // IsChildOf accepts a descendant at a deeper level, not just a direct child.
  EXPECT_TRUE(grandchild.transform().IsChildOf(parent.transform()));
  EXPECT_FALSE(parent.transform().IsChildOf(grandchild.transform()));
  EXPECT_EQ(&grandchild.transform().root(), &parent.transform());
}

TEST_F(TransformTest, EveryChangeBumpsTheVersion) {
  Transform& t = child.transform();
  auto v = t.version();
  // Three calls, one each for position, rotation and scale, must give exactly three steps; a call
  // that counted twice would fail the check as surely as one that did not count.
  t.setLocalPosition({1, 0, 0});
  t.Rotate({0, 10, 0});
  t.setLocalScale({2, 2, 2});
  EXPECT_EQ(t.version(), v + 3);
}

}  // namespace
}  // namespace engine
