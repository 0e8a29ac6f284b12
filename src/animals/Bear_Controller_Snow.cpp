/*
 * Configures a StalkingAnimal through one constant rule table and gives it the player as its only
 * chase point.
 */
#include "animals/Bear_Controller_Snow.h"

namespace {
const animals::StalkerRules kRules{
    .alertRange = 50,
    .alertClip = "idle4Legs",
    .lookDelay = 2,
    .runFlag = true,
    .playerRun = 3,
    .strikeBelow = 3,
    .strikeClip = "2LegsBiteAttack",
    .damage = 0.8f,
    .patrol = {"walk", {{{2, "idle4Legs"}, {2.5f, "idle4Legs"}, {2, "idle4Legs"}, {2.5f, "idle4Legs"}, {2, "idle4Legs"}}}},
    .deathClip = "4LegsDeath",
};
}  // namespace

Bear_Controller_Snow::Bear_Controller_Snow() : StalkingAnimal(kRules) { moveSpeed = 0; runSpeed = 0; }

std::span<engine::Ref<engine::Transform>> Bear_Controller_Snow::ChainPoints() {
  // The returned span views this member, so it stays valid after the call; a local array would
  // not.
  chain_ = {player};
  return chain_;
}
