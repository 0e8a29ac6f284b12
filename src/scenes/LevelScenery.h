// Trees and rocks scattered over a hunting ground, clear of its lake, meadows and stands, each with
// a collider so a shot that strikes it counts as a miss; and the named scenery groups.
#pragma once

#include <span>

#include "platform/core/Math.h"
#include "platform/physics/Terrain.h"
#include "scenes/LevelPlaces.h"

namespace scenes {

// `clear` are the stands (the player's among them): the ground around each and the view ahead of
// it stay free of scenery.
void ScatterScenery(const LevelPlace& place, const engine::Terrain& ground, std::span<const StandSpot> clear);

}  // namespace scenes
