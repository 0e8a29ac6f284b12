// The showcase's hunt: instead of the posed herd, live animals with their controllers and hit
// receivers stand and walk in the meadow, the hunt is live, and a script names a shot by the
// static `Showcase.shot` ("stag head", "boar body"): a real bullet flies from the stand at that
// part of that animal, so the receivers, the kill checks, the death poses and the counters can be
// watched through the real binary. The scene's action camera follows such a shot when it has far
// enough to fly.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"

namespace scenes {

// Builds the live animals on the terrain and the marksman that carries out the shots; returns the
// animals' objects.
std::vector<engine::GameObject*> BuildShowcaseHunt(const engine::Terrain& terrain);

// Where the showcase's last shot was aimed; none before the first (or without the hunt).
std::optional<engine::Vector3> LastShotMark();

}  // namespace scenes
