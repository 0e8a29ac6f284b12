// The scene effects of the hunting grounds: a dark wood over the wolves' stand in the hills, a
// squall gathering over the stand in the high snow, a campfire burning down to smoke in the night
// forest, and dust whirling up over the dry grassland.
#pragma once

#include "platform/physics/Terrain.h"
#include "scenes/LevelPlaces.h"

namespace scenes {

void BuildHuntEffects(const LevelPlace& place, const engine::Terrain& ground);

}  // namespace scenes
