// What makes a hunt's shots fly: the action camera with its presets, the bullet template in every
// rifle, the land's surface for the strike effects (dust), and a practice target in front of the
// stand the player starts on, where the land leaves room.
#pragma once

#include "platform/physics/Terrain.h"
#include "platform/core/Math.h"

namespace scenes {

// Call after the player's rig is built; the player starts at `start`, facing `yawDegrees`.
void AddHuntShots(engine::Vector3 start, float yawDegrees, const engine::Terrain& land);

}  // namespace scenes
