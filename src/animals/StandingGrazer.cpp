/*
 * Runs one frame of a standing animal: it idles until its name is struck, then has one death
 * reaction. The caller owns death and canDie; Step writes both on a kill, so it counts once.
 */
#include "animals/StandingGrazer.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace animals {

namespace {
constexpr float kIdleFade = 0.1f;
}

void StandingGrazer::Step(Component& controller, Transform* animated, const std::string& ownName, bool& death,
                          bool& canDie, const AudioClip* deathsound, const GrazerRules& rules) {
  if (!animated) {
    WarnMissing(warned_, controller.gameObject().name(), "animated transform");
    return;
  }
  if (rules.grounded) Ground(*animated);
  if (GUI_Controller::gameover || death) return;
  Animation* animation = animated->gameObject().GetComponent<Animation>();
  if (!StruckByName(ownName)) {
    // A missing animation only skips the idle clip; the name check comes first, so a hit still
    // kills.
    if (!animation) return;
    if (rules.idle == GrazerRules::Idle::Play) Play(animation, "idle1");
    if (rules.idle == GrazerRules::Idle::CrossFade) animation->CrossFade("idle1", kIdleFade);
    return;
  }
  // A struck grazer that cannot die gets neither the idle clip nor the reaction.
  if (!canDie) return;
  DeathReaction({&controller, animated, deathsound, "death", true});
  canDie = false;
  DragonCounter::killedanimals += 1;
  death = true;
}

}  // namespace animals
