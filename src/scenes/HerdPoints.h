// The points an animal of a hunt moves by, made from its row of the herd table: the four points of
// its patrol or course round its home, and the chain it follows once alerted (a stalker's approach
// to the stand it faces, a stag's flight away from it). They are children of the animal's group,
// named "<group> point1" and so on, so they come and go with it.
#pragma once

#include <array>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "scenes/HuntHerds.h"
#include "scenes/LevelPlaces.h"

namespace scenes {

struct HerdPoints {
  std::array<engine::Transform*, 4> patrol{};  // starttarget, target2, target3, target4
  std::vector<engine::Transform*> chain;       // attack points or run points
  engine::Vector2 stand;                       // the stand the animal is seen from
};

HerdPoints BuildHerdPoints(engine::GameObject& group, const HerdAnimal& animal, const LevelPlace& place,
                           const engine::Terrain& ground);

// The stand nearest to a point of the ground (the player's own among them).
const StandSpot* NearestStand(const LevelPlace& place, engine::Vector2 at);

}  // namespace scenes
