#include "platform/render/SunShadow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The box grows and shrinks by whole steps of this many metres, so turning the view leaves it be.
constexpr float kSizeStep = 4.0f;

}  // namespace

Vector3 SunShadowBox::Project(Vector3 world) const {
  const float depth = Vector3::Dot(world, forward);
  return {(Vector3::Dot(world, right) - x) / halfSize, (Vector3::Dot(world, up) - y) / halfSize,
          (depth - nearDepth) / (farDepth - nearDepth) * 2 - 1};
}

SunShadowBox FitSunShadow(const ShadowView& view, Vector3 lightDirection, float distance, int resolution, float reach) {
  SunShadowBox box;
  box.resolution = std::max(resolution, 1);
  box.forward = lightDirection.sqrMagnitude() > 1e-8f ? lightDirection.normalized() : Vector3{0, -1, 0};
  // A sun straight overhead has no "up" of its own: the world's north stands in.
  const Vector3 worldUp = std::fabs(box.forward.y) > 0.99f ? Vector3{0, 0, 1} : Vector3::up();
  const Quaternion frame = Quaternion::LookRotation(box.forward, worldUp);
  box.right = frame * Vector3::right();
  box.up = frame * Vector3::up();

  // The corners of the view between its near plane and the shadow distance.
  const float far = std::max(distance, view.nearClip + 0.01f);
  const float t = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
  std::array<Vector3, 8> corners;
  int i = 0;
  for (float d : {view.nearClip, far})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[std::size_t(i++)] = view.position + view.rotation * Vector3{sx * d * t * view.aspect, sy * d * t, d};

  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const Vector3& c : corners) {
    const float p[3] = {Vector3::Dot(c, box.right), Vector3::Dot(c, box.up), Vector3::Dot(c, box.forward)};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  const float half = std::max(hi[0] - lo[0], hi[1] - lo[1]) * 0.5f;
  box.halfSize = std::max(kSizeStep, std::ceil(half / kSizeStep) * kSizeStep);
  const float texel = box.texel();
  box.x = std::round((lo[0] + hi[0]) * 0.5f / texel) * texel;
  box.y = std::round((lo[1] + hi[1]) * 0.5f / texel) * texel;
  // Depths in whole steps too, so a view that sways a little keeps the same map.
  box.nearDepth = std::floor((lo[2] - std::max(reach, 0.0f)) / kSizeStep) * kSizeStep;
  box.farDepth = std::ceil((hi[2] + 1.0f) / kSizeStep) * kSizeStep;
  return box;
}

}  // namespace engine
