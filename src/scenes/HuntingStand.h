// A wooden hunting stand: four posts, a ladder, a railed platform 3 m up, open to the sky. The
// player stands on it; its named stand point is where a level's set-up puts the player to
// overlook a herd.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "content/SceneryModels.h"
#include "platform/core/Math.h"

namespace scenes {

inline constexpr float kStandPlatformHeight = content::kHuntingStandFloor;

// Builds the stand on the ground at `foot` (world; y the ground height) facing `yawDegrees`, and
// the stand point named `pointName`: the player's position at the platform's front wall, turned
// the same way.
// Returns the stand point.
engine::GameObject& BuildHuntingStand(const std::string& pointName, engine::Vector3 foot, float yawDegrees);

}  // namespace scenes
