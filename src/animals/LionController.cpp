/*
 * Sets up a StalkingAnimal with a rule table and a three-stop chain that ends at the player.
 */
#include "animals/LionController.h"

namespace {
const animals::StalkerRules kRules{
    .alertClip = "idle",
    .lookDelay = 2,
    .chainInclusive = true,
    .playerRun = 3,
    .playerRunInclusive = true,
    .strikeBelow = -1,
    .strikeClip = "clawsAttackCombo",
    .damage = 1,
    .facePlayer = true,
    .patrol = {"walk", {{{3, "idle"}, {2.8f, "idle"}, {3, "idle"}, {2.8f, "idle"}, {2, "idle"}}}},
};
}  // namespace

LionController::LionController() : StalkingAnimal(kRules) {}

std::span<engine::Ref<engine::Transform>> LionController::ChainPoints() {
  // Refilled on each call, so a changed scene reference is picked up; order matters, approach
  // points before the player.
  chain_ = {attackpoint1, attackpoint2, player};
  return chain_;
}
