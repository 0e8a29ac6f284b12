// The strike effects of the hunts: a burst of particles with its own sound, one kind per surface.
//   "Ground"  a puff of dust and clods      "Wood"   splinters and a little bark dust
//   "Stone"   grey chips and a few sparks   "Water"  a spray of water thrown up
//   "Flesh"   blood
// and "ShellPuff", the little dust of a spent case landing. Each effect removes nothing itself:
// whoever spawns it destroys it after a delay (the bullet after 5 s, a shell after 3 s).
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicMaterial.h"

namespace scenes {

// The effect for the surface; `withSound` false leaves the sound to the struck receiver (an
// animal's receivers play their own impact sounds). An unknown surface logs and gives dust.
const engine::Prefab& ImpactEffect(std::string_view surface, bool withSound = true);

// The physical material names the hunts give their colliders, which pick the effect.
inline constexpr std::string_view kSurfaces[] = {"Ground", "Wood", "Stone", "Water", "Flesh"};
// The shared physical material of that name, for a scene's colliders.
std::shared_ptr<engine::PhysicMaterial> SurfaceMaterial(std::string_view surface);

}  // namespace scenes
