/*
 * Gives StalkingAnimal the wolf's figures and the chain of points for its run.
 */
#include "animals/Wolf_Controller.h"

namespace {
const animals::StalkerRules kRules{
    .alertClip = "idleLookAround",
    .lookDelay = 3,
    .playerRun = 4,
    .strikeBelow = 4,
    .strikeClip = "standBite",
    .damage = 1,
    .patrol = {"walk", {{{3, "idleNormal"}, {2.8f, "howl"}, {3, "idleNormal"}, {2.8f, "howl"}, {2, "idleNormal"}}}},
};
}  // namespace

Wolf_Controller::Wolf_Controller() : StalkingAnimal(kRules) {}

std::span<engine::Ref<engine::Transform>> Wolf_Controller::ChainPoints() {
  // Refilled on each call from the current scene fields; the span views chain_, so it must not
  // outlive this object.
  chain_ = {attackpoint1, attackpoint2, attackpoint3, attackpoint4, attackpoint5, player};
  return chain_;
}
