/*
 * Supplies the rules and flight points of a stag that keeps walking between alert and flight;
 * StalkingAnimal runs the frame.
 */
#include "animals/Stag_Controller_Snow.h"

namespace {
const animals::StalkerRules kRules{
    .alertRange = 25,
    .alertClip = "idle2",
    .lookDelay = 4,
    .flees = true,
    .patrolsUntilFlight = true,
    .patrol = {"walk", {{{4, "idle1"}, {3.8f, "idle2"}, {4, "idle1"}, {3.8f, "idle2"}, {3, "idle1"}}}},
    .partCheck = true,
    .labels = animals::kSnowStagLabels,
};
}  // namespace

Stag_Controller_Snow::Stag_Controller_Snow() : StalkingAnimal(kRules) { moveSpeed = 0; runSpeed = 0; }

std::span<engine::Ref<engine::Transform>> Stag_Controller_Snow::ChainPoints() {
  chain_ = {runpoint1, runpoint2, runpoint3};
  return chain_;
}
