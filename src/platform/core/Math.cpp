/*
 * Builds rotations from angles, axes and directions, turns them back into Euler angles, and blends
 * or measures between them. eulerAngles and LookRotation work through a 3x3 matrix whose columns
 * are the rotated right, up and forward axes. Blended results are scaled back to unit length,
 * because the vector product and the inverse in the header hold only for unit quaternions.
 */
#include "platform/core/Math.h"

namespace engine {

namespace {
struct Mat3 {
  float m[3][3];
};

Mat3 ToMatrix(const Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

Quaternion FromMatrix(const Mat3& r) {
  const auto& m = r.m;
  float trace = m[0][0] + m[1][1] + m[2][2];
  Quaternion q;
  // Each branch solves for a component that is large enough and divides by four times it, which
  // keeps the divisor away from zero. A half turn about y has trace -1 and reaches the third
  // branch: s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
    q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
    q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
  }
  return q.normalized();
}

float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  // std::fmod keeps the sign, so -90 arrives here as -90 and leaves as 270.
  if (a < 0) a += 360.0f;
  // Hides rounding noise around zero, which would otherwise show as 359.9999.
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}
}  // namespace

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // A quaternion stores the half angle: 90 degrees about up gives y and w of about 0.707.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // The rightmost factor acts first, so this order must match the matrix formula in eulerAngles.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  // R = Ry * Rx * Rz, so m12 = -sin(x), m02/m22 give y and m10/m11 give z (each times cos(x)).
  Mat3 r = ToMatrix(normalized());
  const auto& m = r.m;
  // atan2 rather than asin: asin loses most of its precision close to +-90 degrees.
  float sx = -m[1][2];
  // The root is never negative, so pitch comes out between -90 and 90 before wrapping. Euler(100,
  // 0, 0) reads back as about (80, 180, 180), which is the same rotation.
  float cx = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
  float ax = std::atan2(sx, cx);
  float ay, az;
  // Only a pitch within a hair of +-90 degrees is treated as gimbal lock (z folded into y).
  if (cx > 1e-4f) {
    ay = std::atan2(m[0][2], m[2][2]);
    az = std::atan2(m[1][0], m[1][1]);
  } else {
    // Here the four entries used above are close to zero and carry no angle. With z taken as 0,
    // m20 is -sin(y) and m00 is cos(y).
    ay = std::atan2(-m[2][0], m[0][0]);
    az = 0;
  }
  return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Looking straight along the up vector: any right axis will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    r = Vector3::Cross(f, r);
  }
  r = r.normalized();
  // Recomputing up makes the axes perpendicular even when the given up leans towards forward.
  Vector3 u = Vector3::Cross(f, r);
  Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return identity();
  // Opposite directions have a vanishing cross product, so any perpendicular axis serves. The
  // second candidate covers `a` lying along x.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + d are the half-angle sine and cosine under one common factor. At 90
  // degrees both have size 1 and normalize to 0.707.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosom = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // For nearly equal rotations sin(om) approaches zero, so plain linear weights replace the
  // division.
  if (cosom > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    float om = std::acos(cosom);
    float so = std::sin(om);
    k0 = std::sin((1 - t) * om) / so;
    k1 = std::sin(t * om) / so;
  }
  return Quaternion{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
      .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, bIn) < 0 ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // Rotations closer than about 0.16 degrees count as equal, so RotateTowards jumps straight to
  // its target from there.
  if (d > 1.0f - 1e-6f) return 0;
  return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. Slerp clamps a negative t to 0, so a
  // negative limit does not turn away from the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
