// The eight animals as articulated models: part objects (joints of AnimalRig.h) carrying shared
// meshes, and an Animation holding the species' clips. Sizes are real, in metres; every model faces
// +Z, four-legged animals stand on the origin and birds fly around it.
#pragma once

#include "content/AnimalRig.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"

namespace content {

// Where a collider fits a part: a capsule in the part's own space (direction 0 x, 1 y, 2 z), a
// sphere when its height is no more than twice its radius.
struct PartCollider {
  engine::Vector3 center;
  float radius = 0;
  float height = 0;
  int direction = 2;
};

struct AnimalModel {
  engine::Animation* animation = nullptr;
  engine::Transform* body = nullptr;  // "Body"
  engine::Transform* head = nullptr;  // "Body/Neck/Head"
  PartCollider bodyCollider;          // in Body space
  PartCollider headCollider;          // in Head space
};

// Builds the parts under `root` (which keeps its own name, position and components) and adds an
// Animation with the species' clips, its default idle or flight clip playing.
AnimalModel BuildAnimal(engine::GameObject& root, Species species);

// A capsule or sphere collider on `object` shaped by the hint (an object placed like the part,
// e.g. a child of "Body" or "Head" named as the animal, so the bullet's hit names the animal).
engine::Collider& AttachCollider(engine::GameObject& object, const PartCollider& hint);

// Triangles of one whole model of the species.
int AnimalTriangleCount(Species species);

}  // namespace content
