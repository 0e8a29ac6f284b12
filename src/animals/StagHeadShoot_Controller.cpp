/*
 * Supplies the rules of a patrolling stag that begins at stage 1 and animates its own transform.
 */
#include "animals/StagHeadShoot_Controller.h"

#include "platform/core/Time.h"
namespace {
const animals::WalkerRules kRules{
    .patrol = {"walk", {{{0, "idle1"}, {3.8f, "idle2"}, {4, "idle1"}, {3.8f, "idle2"}, {3, "idle1"}}}},
    .partCheck = true,
    .labels = animals::kSnowStagLabels,
    .ownTransform = true,
    .firstLeg = false,
};
}  // namespace

StagHeadShoot_Controller::StagHeadShoot_Controller() : PatrolWalker(kRules) { moveSpeed = 3; }

void StagHeadShoot_Controller::Start() {
  PatrolWalker::Start();
  // The time scale is global, so this affects everything that runs on scaled time.
  engine::Time::setTimeScale(1);
}
