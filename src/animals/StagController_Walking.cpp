/*
 * Supplies a walking stag's rules; the base keeps a reference to kRules, so it must outlive the
 * stag.
 */
#include "animals/StagController_Walking.h"

namespace {
const animals::WalkerRules kRules{
    .patrol = {"walk", {{{3, "idle1"}, {2.8f, "idle2"}, {3, "idle1"}, {2.8f, "idle2"}, {2, "idle1"}}}},
    .partCheck = true,
    .labels = animals::kStagLabels,
};
}  // namespace

StagController_Walking::StagController_Walking() : PatrolWalker(kRules) {}

