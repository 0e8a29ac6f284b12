// The eight hunting grounds as scene data: look, land, the stands the level set-ups move the
// player to (under the names they use), where the player starts, and the scenery.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/LevelGround.h"
#include "scenes/LevelLook.h"

namespace scenes {

// What grows on a ground: pines, snow-laden pines, broadleaf woods, or scattered trees and bush
// on dry grassland.
enum class TreeKind { Pine, SnowPine, Broadleaf, DryBush };

struct StandSpot {
  const char* name = "";
  engine::Vector2 at{};  // world x, z
  float yaw = 0;       // degrees; the way the stand faces
};

// Scenery that a level's set-up switches as one object (under its name).
struct SceneryGroup {
  const char* name = "";
  engine::Vector2 at{};
  float radius = 0;
  int trees = 0;
  int rocks = 0;
  bool active = true;  // as authored
};

struct LevelPlace {
  const char* scene = "";
  LevelMood mood = LevelMood::Day;
  GroundShape ground{};
  std::vector<StandSpot> stands{};   // named for the set-ups
  std::optional<StandSpot> start{};  // the player's own stand; without it the first of `stands` is his
  TreeKind trees = TreeKind::Pine;
  int treeCount = 0;
  int rockCount = 0;
  std::vector<SceneryGroup> groups{};
  bool snowfall = false;
};

std::span<const LevelPlace> LevelPlaces();
const LevelPlace* FindLevelPlace(std::string_view scene);

}  // namespace scenes
