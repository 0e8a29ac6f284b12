/*
 * Pins down the conventions and edge cases of the engine's vectors, quaternions, scalar helpers
 * and rectangles. Rotations are mostly judged by what they do to a vector or by the approximate
 * quaternion ==, because different Euler angles and opposite signs can describe the same turn.
 * Where landing on a target matters, components are compared exactly instead. The tests share no
 * state, and most walk a table of cases whose rows each stand for one rule or corner.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/Near.h"

namespace engine {
namespace {

using testsupport::Near;
// The maths is held to a tighter tolerance than the transforms built on it.
constexpr float kMathTolerance = 1e-5f;

// One row: rotating input by Euler(euler), in degrees, must give expected.
struct EulerCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// Left-handed, Y up, +Z forward: each row pins one part of the convention.
TEST(MathEuler, ConventionsOfAxesSignsAndOrder) {
  // Turns apply in the order z, x, y. For {30, 90, 0} the pitch takes forward to (0, -0.5, 0.866),
  // and the yaw then carries its z part over to x, giving (0.866, -0.5, 0). The 450 row shows that
  // angles beyond a full turn wrap to 90.
  const std::vector<EulerCase> cases = {
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // a positive x turn pitches forward down
      {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // a positive y turn looks right
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},      // x before y: down stays down under the yaw
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},     // z before x: right -> up -> forward
      {{0, 90, 90}, Vector3::right(), Vector3::up()},          // z before y: up stays up under the yaw
      {{30, 90, 0}, Vector3::forward(), Vector3{0.8660254f, -0.5f, 0}},
      {{0, 180, 0}, Vector3::right(), Vector3::left()},
      {{0, 450, 0}, Vector3::forward(), Vector3::right()},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, kMathTolerance))
        << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
  }
}

TEST(MathEuler, EulerAnglesComeBackInZeroTo360AndRebuildTheRotation) {
  // At a pitch of 90 or -90 yaw and roll turn about the same line, so the original angles cannot
  // be recovered uniquely. The loop therefore asks only for angles within range that rebuild the
  // same rotation.
  const std::vector<Vector3> angles = {{0, 0, 0},     {10, 20, 30},   {-10, -20, -30}, {80, 170, -60},
                                       {89.5f, 5, 5}, {90, 30, 0},    {-90, 45, 0},    {0, 359.9f, 0},
                                       {45, 270, 180}, {179, 0, 0}};
  for (Vector3 e : angles) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << ", " << e.y << ", " << e.z;
    // The probe vector has three different non-zero components, so an error about any axis moves
    // it.
    EXPECT_TRUE(Near(Quaternion::Euler(back) * Vector3{0.3f, -0.2f, 0.9f}, q * Vector3{0.3f, -0.2f, 0.9f}, 1e-4f));
  }
  // Plain angles come back as themselves.
  EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f));
  // Negative angles come back a full turn higher: -10 + 360 = 350.
  EXPECT_TRUE(Near(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, 1e-3f));
}

TEST(MathLookRotation, ForwardPointsAtTheDirectionAndUpStaysUpright) {
  // The list mixes unit and longer directions, such as {-3, 4, 12} of length 13, with straight up,
  // straight down and almost straight down, where the world's up gives little or no hint for the
  // right axis.
  const std::vector<Vector3> directions = {{0, 0, 1}, {1, 0, 0},  {0, 0, -1}, {-3, 4, 12},
                                           {1, -1, 1}, {0, 1, 0}, {0, -1, 0}, {0.001f, -1, 0}};
  for (Vector3 d : directions) {
    Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), kMathTolerance)) << d.x << ", " << d.y << ", " << d.z;
    Vector3 right = q * Vector3::right();
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(right, d.normalized()), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-5f);
    // Left-handed: right x up = forward.
    EXPECT_TRUE(Near(Vector3::Cross(right, up), d.normalized(), kMathTolerance));
    // The right axis stays level whenever the direction is not straight up or down.
    if (std::fabs(d.normalized().y) < 0.99f) {
      EXPECT_NEAR(right.y, 0.0f, 1e-5f);
      EXPECT_GT(up.y, 0.0f);
    }
  }
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) == Quaternion::Euler(0, 90, 0));
  // The direction drops as far as it advances, a slope of 45 degrees, and a positive x turn is the
  // one that pitches down.
  EXPECT_TRUE(Quaternion::LookRotation({0, -1, 1}) == Quaternion::Euler(45, 0, 0));
  // A zero vector has no direction, so the result falls back to no rotation.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(MathMoveTowards, LandsExactlyOnTheTargetWithoutOvershoot) {
  struct Case {
    float from, to, step;
  };
  // In the last row the step of 1e-5 is barely more than the gap between neighbouring floats near
  // 100, about 7.6e-6, so rounding could easily make it miss the target.
  for (Case c : std::vector<Case>{{0, 1, 0.3f}, {5, -2.5f, 0.7f}, {0.1f, 0.3f, 0.1f}, {100, 100.0001f, 1e-5f}}) {
    float v = c.from;
    int steps = 0;
    // The cap turns a step that gets lost in rounding into a failed check below rather than an
    // endless loop.
    while (v != c.to && steps < 1000000) {
      float next = Mathf::MoveTowards(v, c.to, c.step);
      EXPECT_LE(std::fabs(c.to - next), std::fabs(c.to - v));
      v = next;
      ++steps;
    }
    EXPECT_EQ(v, c.to) << c.from << " -> " << c.to;
  }
  struct VCase {
    Vector3 from, to;
    float step;
  };
  for (VCase c : std::vector<VCase>{{{0, 0, 0}, {1, 2, 3}, 0.25f},
                                    {{-4, 1, 9}, {0.3f, 0.7f, 0.1f}, 1.1f},
                                    {{1, 1, 1}, {1, 1, 1}, 0.5f}}) {
    Vector3 v = c.from;
    // The components are compared one by one because Vector3's own == would stop the loop slightly
    // short of the target. The limit is generous: the first row covers a length of about 3.74 in
    // steps of 0.25, roughly 15 rounds.
    for (int i = 0; i < 1000 && (v.x != c.to.x || v.y != c.to.y || v.z != c.to.z); ++i)
      v = Vector3::MoveTowards(v, c.to, c.step);
    // Bitwise, not the approximate ==.
    EXPECT_EQ(v.x, c.to.x);
    EXPECT_EQ(v.y, c.to.y);
    EXPECT_EQ(v.z, c.to.z);
  }
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 2), {0, 0, 2}, kMathTolerance));
}

TEST(MathVector3, EqualityIsApproximateBelowOneHundredThousandth) {
  struct Case {
    Vector3 offset;
    bool equal;
  };
  // Small values that are exact in binary keep the offsets intact when added; near 100 a float
  // could not hold a change of 9e-6 accurately.
  const Vector3 base{0.5f, -0.25f, 0.125f};
  // Equality goes by the length of the difference, not by single components: three offsets of 6e-6
  // make 6e-6 x 1.732, about 1.04e-5, which is over the limit.
  for (Case c : std::vector<Case>{{{0, 0, 0}, true},
                                  {{9e-6f, 0, 0}, true},
                                  {{0, 0, -9e-6f}, true},
                                  {{6e-6f, 6e-6f, 6e-6f}, false},  // each below 1e-5, the length above
                                  {{1.1e-5f, 0, 0}, false},
                                  {{0, 1e-3f, 0}, false}}) {
    Vector3 other{base.x + c.offset.x, base.y + c.offset.y, base.z + c.offset.z};
    EXPECT_EQ(base == other, c.equal) << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
    EXPECT_EQ(base != other, !c.equal);
  }
}

TEST(MathQuaternion, SameRotationWhateverTheSignAndInterpolationEnds) {
  Quaternion q = Quaternion::Euler(20, 40, 60);
  // Negating all four components leaves the rotation unchanged, so == must ignore the overall sign
  // while still noticing the single degree in the next check.
  EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  EXPECT_FALSE(q == Quaternion::Euler(20, 41, 60));

  // The two yaws lie 100 degrees apart, so halfway is 10 + 50 = 60 and a turn of 30 from a reaches
  // 40. A turn of 500 exceeds the gap and stops at b.
  Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 110, 0);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0) == a);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 1) == b);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 60, 0));
  EXPECT_TRUE(Quaternion::Slerp(a, b, 7) == b);  // t is clamped
  EXPECT_NEAR(Quaternion::Angle(a, b), 100.0f, 1e-3f);
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 30) == Quaternion::Euler(0, 40, 0));
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 500) == b);

  // The shorter way round, even when the second is stored with the opposite sign.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(Quaternion::Slerp(a, negB, 0.5f) == Quaternion::Euler(0, 60, 0));
}

TEST(MathQuaternion, FromToRotationTurnsOneDirectionIntoTheOther) {
  // For opposite directions any perpendicular axis gives a valid half turn, so only the turned
  // vector is checked, not the quaternion. The last pair differs in length alone, which must not
  // matter.
  const std::vector<std::pair<Vector3, Vector3>> pairs = {
      {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-1, 0, 0}},
      {{0, 0, 2}, {0, 0, 5}}};
  for (auto [from, to] : pairs)
    EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized(), kMathTolerance));
}

TEST(MathScalars, DeltaAngleLerpAndClamp) {
  struct Case {
    float from, to, delta;
  };
  // The result is the shortest signed turn, with a half turn given as +180: 540 - 360 = 180, and
  // -190 + 360 = 170.
  for (Case c : std::vector<Case>{{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180},
                                  {-720, 90, 90}, {0, -190, 170}}) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  // The fraction is clamped to 0..1, so Lerp never goes beyond its two ends.
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 3), 4.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
  // 100 x 1.17 in single precision is what the game's figures rely on.
  EXPECT_EQ(int(100.0f * 1.17f), 116);
}

TEST(MathRect, ContainsIncludesTheTopLeftEdgeOnly) {
  // The arguments are x, y, width and height, so the rectangle spans 10 to 40 and 20 to 60.
  // Leaving out the far edges means that rectangles placed side by side do not both claim a point
  // on their shared border.
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_FALSE(r.Contains({40, 30}));
  EXPECT_FALSE(r.Contains({20, 60}));
  EXPECT_FALSE(r.Contains({9.9f, 30}));
}

}  // namespace
}  // namespace engine
