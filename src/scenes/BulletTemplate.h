// The bullet every rifle of a hunt fires: tagged "Bullet", a small trigger sphere on a body that
// gravity leaves alone (the scope has no drop to allow for), a tracer streak, and the strike
// effects by surface. Its mass against the rifles' pushes gives their speeds (see kBulletMass).
#pragma once

#include "platform/core/GameObject.h"

namespace scenes {

// With the shortest push (rifle 1, 300) a bullet flies at about 143 m/s, with the longest
// (rifle 7, 2000) at about 952 m/s.
inline constexpr float kBulletMass = 0.042f;

const engine::Prefab& BulletPrefab();

}  // namespace scenes
