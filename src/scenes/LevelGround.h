// The land of a hunt scene: seeded hills closed by a ring of higher ground at the edge, meadows
// pressed flat, a lake with its water, and level footings under the stands. The heights of each
// scene are made once per process.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Terrain.h"
#include "scenes/LevelLook.h"

namespace scenes {

struct Meadow {
  engine::Vector2 at{};  // world x, z
  float radius = 20;
  float lift = 0;  // metres above the hills' own height there
};

struct Lake {
  engine::Vector2 at{};
  float radius = 0;  // 0: no lake
  float depth = 3;
};

struct GroundShape {
  std::uint32_t seed = 1;
  float size = 640;  // square, centred on the world's origin
  int resolution = 129;
  float hillHeight = 14;
  float hillScale = 140;
  float ridgeHeight = 0;
  float ridgeScale = 220;
  float rimHeight = 40;  // the ring of hills that closes the view at the edge
  std::vector<Meadow> meadows{};
  Lake lake{};
};

struct Ground {
  engine::Terrain* terrain = nullptr;
  float waterLevel = 0;  // when the ground has a lake
  bool hasLake = false;
};

// An empty "WaterSurface" at `at` for the colliders of a water's surface: bullets strike them,
// falling bodies sink through them to the bed below.
engine::GameObject& CreateWaterSurface(engine::Vector3 at);

// Builds "Terrain" (heights, heightfield collider, colouring) and "Water" for the scene being
// built. `footings` are world x, z points that get a small level pad (stands, the player).
Ground BuildGround(const std::string& sceneName, const GroundShape& shape, std::span<const engine::Vector2> footings,
                   LevelMood mood);

}  // namespace scenes
