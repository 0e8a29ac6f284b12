// Everything that lives in a hunt scene besides its land and its player: the level set-ups with
// their scene references, every animal group with its patrol, approach or flight points, the
// tagged points, the goggles and the scene effects. Built in two steps around the player's rig:
// the set-ups go in before it (so they move the player before his view remembers its first pose)
// and take the player once it exists.
#pragma once

#include <functional>
#include <vector>

#include "platform/physics/Terrain.h"
#include "scenes/HerdAnimals.h"
#include "scenes/LevelPlaces.h"
#include "scenes/PlayerRig.h"

namespace scenes {

class HuntPopulation {
 public:
  // Builds the scene's groups, points, set-ups and effects; call after its stands and scenery.
  static HuntPopulation Build(const LevelPlace& place, const engine::Terrain& ground);
  // Hands the player (and the ground under his feet) to whatever needs him, and gives the night
  // scenes' cameras their goggles.
  void Connect(const PlayerRig& rig) const;

 private:
  std::vector<PlayerHook> hooks_;
  bool goggles_ = false;
  friend struct PopulationBuilder;
};

}  // namespace scenes
