// A flat ground at height 0, 100 m square round the origin, solid to bodies and rays.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"

namespace testsupport {

inline engine::GameObject& FlatGround() {
  engine::GameObject& g = engine::GameObject::Create("Terrain");
  g.transform().setPosition({-50, 0, -50});
  g.AddComponent<engine::Terrain>().SetHeights(2, 100, 100, {0, 0, 0, 0});
  g.AddComponent<engine::TerrainCollider>();
  return g;
}

}  // namespace testsupport
