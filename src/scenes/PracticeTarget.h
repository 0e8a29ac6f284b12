// A practice target for a hunt: a painted board standing on a low wooden plinth, facing the
// stand it is shot from. A hit knocks the board down and splinters it; it stands up again about
// 5 s later.
//
//   PracticeTarget   DummyTarget; the plinth (static box, "Wood")
//     TargetBoard    Rigidbody, BoxCollider ("Wood"), PracticeBoard (a hit receiver) with splinters
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Terrain.h"

namespace scenes {

// Places the target on the land at `at` (x, z), its painted face turned to `facing`.
engine::GameObject& BuildPracticeTarget(const engine::Terrain& land, engine::Vector2 at, engine::Vector3 facing);

}  // namespace scenes
