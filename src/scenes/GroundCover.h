// Grass tufts, flowers and stones on the ground round each stand, where the player looks down on
// them: patches of a few tens of clumps baked into one mesh each, so a stand's surroundings cost
// a handful of draw calls, and thinning out with distance. Snow grounds get dead stalks and snow
// lumps, dry ones yellow grass.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/physics/Terrain.h"
#include "scenes/LevelLook.h"

namespace scenes {

struct GroundCoverSite {
  std::string_view scene;  // names the baked patches, so reloading a scene bakes nothing
  LevelMood mood = LevelMood::Day;
  // A lake: nothing grows in it or on its shore below the water line plus a little.
  engine::Vector2 lakeAt;
  float lakeRadius = 0;  // 0: no lake
  float waterLevel = 0;
};

// Creates "GroundCover" with one "Patch" child per baked patch round each stand (world x, z).
void ScatterGroundCover(const GroundCoverSite& site, const engine::Terrain& ground, std::span<const engine::Vector2> stands);

}  // namespace scenes
