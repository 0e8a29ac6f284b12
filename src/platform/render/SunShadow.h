// What the sun's shadow map covers: a square box in the sun's own frame round the part of a
// view from its near plane out to the shadow distance, reaching back towards the sun far enough
// to take in the trees, stands and animals that throw shade into it. Its middle is snapped to
// whole texels and its size to whole steps, so the shadows' edges stand still while the view
// moves and turns.
#pragma once

#include "platform/core/Math.h"

namespace engine {

struct ShadowView {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 4.0f / 3.0f;
  float nearClip = 0.3f;
};

struct SunShadowBox {
  Vector3 right, up, forward;  // the sun's frame; forward is the way its light travels
  float x = 0, y = 0;          // the box's middle across the light, along right and up
  float halfSize = 0;          // half its side, metres
  float nearDepth = 0, farDepth = 0;  // along forward
  int resolution = 1;

  float texel() const { return 2 * halfSize / float(resolution); }
  // Where a world point falls: x and y from -1 to 1 across the box, z from -1 (near) to 1 (far).
  Vector3 Project(Vector3 world) const;
};

// `distance`: how far from the eye shadows are drawn; `reach`: how far beyond the view towards
// the sun a caster may stand.
SunShadowBox FitSunShadow(const ShadowView& view, Vector3 lightDirection, float distance, int resolution,
                          float reach = 60);

}  // namespace engine
