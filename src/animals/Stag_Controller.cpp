/*
 * Supplies the rules and flight points of a stag whose patrol stops at the alert; StalkingAnimal
 * runs the frame.
 */
#include "animals/Stag_Controller.h"

namespace {
const animals::StalkerRules kRules{
    .alertClip = "idle2",
    .lookDelay = 3,
    .flees = true,
    .lastInclusive = true,
    .patrol = {"walk", {{{3, "idle1"}, {2.8f, "idle2"}, {3, "idle1"}, {2.8f, "idle2"}, {2, "idle1"}}}},
    .partCheck = true,
    .labels = animals::kStagLabels,
};
}  // namespace

Stag_Controller::Stag_Controller() : StalkingAnimal(kRules) { moveSpeed = 0; runSpeed = 0; }

std::span<engine::Ref<engine::Transform>> Stag_Controller::ChainPoints() {
  // Refilled on each call, so a changed run point counts; the span points into this object.
  chain_ = {runpoint1, runpoint2, runpoint3};
  return chain_;
}
