/*
 * Samples keyframe tracks at a given time, builds a clip's tracks and maps running time into the
 * clip's length. The builder methods sort the keys, which the search in Segment depends on, and
 * return the clip so that calls can be chained. Sampling holds the first and last key outside
 * their range, and in between uses either a straight blend or a smooth curve through neighbouring
 * keys.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Index of the key at or before `time` (keys sorted, at least two), and the fraction to the next.
template <class Key>
std::size_t Segment(const std::vector<Key>& keys, float time, float& fraction) {
  // Finds the first key later than time, then steps back one. With keys at 0, 1 and 3, time 1.5
  // gives index 1 and fraction 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  std::size_t i = std::size_t(std::max<std::ptrdiff_t>(next - keys.begin() - 1, 0));
  // Capped at the last but one key, since callers read key i + 1. With fewer than two keys the
  // unsigned subtraction would give a wrong index.
  i = std::min(i, keys.size() - 2);
  float span = keys[i + 1].time - keys[i].time;
  // Two keys at practically the same time give 1, which picks the later one and avoids dividing by
  // zero.
  fraction = span > 1e-9f ? Mathf::Clamp01((time - keys[i].time) / span) : 1.0f;
  return i;
}

// Catmull-Rom slope at key i from its neighbours (one-sided at the ends).
template <class Key, class Value, class Get>
Value Slope(const std::vector<Key>& keys, std::size_t i, Get get) {
  // At either end the missing neighbour is replaced by key i itself. With values 0, 2 and 6 at
  // times 0, 1 and 3, the slope at the middle key is 6 / 3 = 2.
  std::size_t lo = i == 0 ? 0 : i - 1;
  std::size_t hi = std::min(i + 1, keys.size() - 1);
  float span = keys[hi].time - keys[lo].time;
  // Multiplying by zero yields a zero slope of whatever type the keys hold.
  if (span <= 1e-9f) return get(keys[i]) * 0.0f;
  return (get(keys[hi]) - get(keys[lo])) / span;
}

// Here t is the fraction from 0 to 1 while the slopes are per second, hence the factor span. At t
// 0 the result is p0, at t 1 it is p1.
Vector3 Hermite(Vector3 p0, Vector3 m0, Vector3 p1, Vector3 m1, float span, float t) {
  float t2 = t * t, t3 = t2 * t;
  return p0 * (2 * t3 - 3 * t2 + 1) + m0 * (span * (t3 - 2 * t2 + t)) + p1 * (-2 * t3 + 3 * t2) +
         m1 * (span * (t3 - t2));
}

// Plain arithmetic on four components, for the steps of the rotation curve whose values are not
// unit quaternions.
struct Q4 {
  float x, y, z, w;
  Q4 operator-(const Q4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Q4 operator+(const Q4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Q4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  Q4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
};

// Stable, so keys sharing a time keep the order they were given in. Linear keys at 0, 1, 1 and 2
// therefore make a jump at 1, from the first value to the second.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Vector3 AnimationTrack::SampleVector(float time) const {
  // A scale track without keys gives one, as zero would shrink the part to nothing.
  if (vectorKeys.empty()) return property == TrackProperty::LocalScale ? Vector3::one() : Vector3::zero();
  // The checks here and below leave at least two keys and a time strictly between the first and
  // last for Segment.
  if (vectorKeys.size() == 1 || time <= vectorKeys.front().time) return vectorKeys.front().value;
  if (time >= vectorKeys.back().time) return vectorKeys.back().value;
  float f;
  std::size_t i = Segment(vectorKeys, time, f);
  const VectorKey& a = vectorKeys[i];
  const VectorKey& b = vectorKeys[i + 1];
  if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * f;
  auto get = [](const VectorKey& k) { return k.value; };
  return Hermite(a.value, Slope<VectorKey, Vector3>(vectorKeys, i, get), b.value,
                 Slope<VectorKey, Vector3>(vectorKeys, i + 1, get), b.time - a.time, f);
}

Quaternion AnimationTrack::SampleRotation(float time) const {
  if (rotationKeys.empty()) return Quaternion::identity();
  if (rotationKeys.size() == 1 || time <= rotationKeys.front().time) return rotationKeys.front().value;
  if (time >= rotationKeys.back().time) return rotationKeys.back().value;
  float f;
  std::size_t i = Segment(rotationKeys, time, f);
  const RotationKey& a = rotationKeys[i];
  const RotationKey& b = rotationKeys[i + 1];
  if (interpolation == Interpolation::Linear) return Quaternion::Slerp(a.value, b.value, f);
  // A curve through the four nearest keys, each turned onto the same side as the first.
  std::size_t i0 = i == 0 ? 0 : i - 1, i3 = std::min(i + 2, rotationKeys.size() - 1);
  // All four keys are compared with the segment's first key, because mixing opposite signs would
  // bend the curve the long way round.
  Quaternion ref = a.value;
  auto aligned = [&](std::size_t k) {
    Quaternion q = rotationKeys[k].value;
    if (Quaternion::Dot(q, ref) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    return Q4{q.x, q.y, q.z, q.w};
  };
  Q4 p0 = aligned(i0), p1 = aligned(i), p2 = aligned(i + 1), p3 = aligned(i3);
  float t0 = rotationKeys[i0].time, t1 = a.time, t2 = b.time, t3 = rotationKeys[i3].time;
  auto slope = [](Q4 lo, Q4 hi, float span) { return span > 1e-9f ? (hi - lo) / span : Q4{0, 0, 0, 0}; };
  Q4 m1 = slope(p0, p2, t2 - t0), m2 = slope(p1, p3, t3 - t1);
  float span = t2 - t1, s2 = f * f, s3 = s2 * f;
  Q4 q =
      p1 * (2 * s3 - 3 * s2 + 1) + m1 * (span * (s3 - 2 * s2 + f)) + p2 * (-2 * s3 + 3 * s2) + m2 * (span * (s3 - s2));
  // Mixing components does not keep unit length, so it is restored here.
  return Quaternion{q.x, q.y, q.z, q.w}.normalized();
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<VectorKey> keys, Interpolation i) {
  SortKeys(keys);
  tracks.push_back({std::move(path), TrackProperty::LocalPosition, i, std::move(keys), {}});
  return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<VectorKey> keys, Interpolation i) {
  SortKeys(keys);
  tracks.push_back({std::move(path), TrackProperty::LocalScale, i, std::move(keys), {}});
  return *this;
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<RotationKey> keys, Interpolation i) {
  SortKeys(keys);
  // The sign checks and weighted sums made later assume keys of equal length.
  for (RotationKey& k : keys) k.value = k.value.normalized();
  tracks.push_back({std::move(path), TrackProperty::LocalRotation, i, {}, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::EulerRotation(std::string path, std::vector<VectorKey> eulerKeys, Interpolation i) {
  std::vector<RotationKey> keys;
  keys.reserve(eulerKeys.size());
  // Each key is converted first, so blending runs between orientations and not angles; keys two
  // full turns apart produce no spin.
  for (const VectorKey& k : eulerKeys) keys.push_back({k.time, Quaternion::Euler(k.value)});
  return Rotation(std::move(path), std::move(keys), i);
}

float AnimationClip::WrapTime(float time, float length, WrapMode mode) {
  // Catches zero, negative and NaN lengths before fmod divides by them.
  if (!(length > 0)) return 0;
  switch (mode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of time. With length 2, time 5 gives 1 and time -0.5 gives 1.5;
      // exactly 2 gives 0, the first pose again.
      float t = std::fmod(time, length);
      return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
      // One cycle is there and back. With length 2, time 3 lies on the way back and gives 1, and
      // time 5 gives 1 on the next way out.
      float t = std::fmod(time, 2 * length);
      if (t < 0) t += 2 * length;
      return t > length ? 2 * length - t : t;
    }
    // Clamping holds the end pose, which is what Step shows just before it stops a Once clip.
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return Mathf::Clamp(time, 0.0f, length);
}

}  // namespace engine
