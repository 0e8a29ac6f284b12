// One animal of a hunt's herd table, built into its group: the species' model with its receivers,
// the controller its row names with that controller's points and speeds, and (once the player
// exists) the player it watches.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "scenes/HerdPoints.h"
#include "scenes/HuntHerds.h"
#include "scenes/PlayerRig.h"

namespace scenes {

// Run once the player's rig is built; `feet` is the ground under the hunter.
using PlayerHook = std::function<void(const PlayerRig&, engine::GameObject& feet)>;

// The animal's own name: its species and its group ("Wolf wolfnight3"), so every animal of a level
// has a name of its own for the kill checks.
std::string HerdAnimalName(const HerdAnimal& animal);

// Builds the animal as a child of `group` and returns its object.
engine::GameObject& AddHerdAnimal(engine::GameObject& group, const HerdAnimal& animal, const HerdPoints& points,
                                  std::vector<PlayerHook>& hooks);

}  // namespace scenes
