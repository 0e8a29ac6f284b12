/*
 * Supplies only one rabbit's clips and pauses; PatrolWalker does the walking and the kill check.
 */
#include "animals/Rabbit_ControllerNew.h"

namespace {
const animals::WalkerRules kRules{
    .patrol = {"run", {{{2, "idle1"}, {2, "idle2"}, {2, "idle1"}, {2.8f, "idle2"}, {2, "idle1"}}}},
};
}  // namespace

Rabbit_ControllerNew::Rabbit_ControllerNew() : PatrolWalker(kRules) {}

