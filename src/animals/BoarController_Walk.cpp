/*
 * Supplies PatrolWalker with a constant table of five timed entries alternating between two idle
 * clips.
 */
#include "animals/BoarController_Walk.h"

namespace {
const animals::WalkerRules kRules{
    .patrol = {"walk", {{{3, "idle1"}, {2.8f, "idle2"}, {3, "idle1"}, {2.8f, "idle2"}, {2, "idle1"}}}},
    .ownTransform = true,
};
}  // namespace

BoarController_Walk::BoarController_Walk() : PatrolWalker(kRules) {}

