// The tag wander of the bears, the running rabbit and the old-style birds: three numbers from 1 to
// 3 drawn at the start pick scene points tagged "target1" to "target3", visited in the order
// way3, way1, way2 and round again; the animal steps straight at each point at its own height.
// Points are looked up by tag whenever one is needed.
#pragma once

#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace animals {

struct TagWander {
  engine::Vector3 targetPosition;
  engine::Ref<engine::GameObject> player;  // the object of the current point (the game's name for it)
  int path = 0;
  int way1 = 0, way2 = 0, way3 = 0;

  // Draws the three numbers from the game's generator and takes "target" + way3 as the goal.
  // False when that point is missing.
  bool Begin();
  // One wander step with the moving clip; false (and no move) when a point is missing.
  bool Step(engine::Transform& self, engine::Animation* animation, std::string_view clip, float speed);
  // Takes the object tagged "target" + way as the goal.
  bool Goal(int way);
};

// The scene's tagged points: "target1" to "target3", "Attack1" to "Attack3" and "Attack5".
engine::GameObject* TaggedPoint(std::string_view word, int number);

}  // namespace animals
