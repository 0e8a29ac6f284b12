/*
 * Gives PatrolWalker the wolf's walk clip and its five stops, nothing more.
 */
#include "animals/Wolf_Controller_New.h"

namespace {
const animals::WalkerRules kRules{
    .patrol = {"walk", {{{3, "idleNormal"}, {2.8f, "howl"}, {3, "idleNormal"}, {2.8f, "howl"}, {2, "idleNormal"}}}},
};
}  // namespace

Wolf_Controller_New::Wolf_Controller_New() : PatrolWalker(kRules) {}

