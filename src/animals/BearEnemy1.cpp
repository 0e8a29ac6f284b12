/*
 * Runs one bear a frame at a time: Start begins the wander, and each Update settles it on the
 * ground, looks for its death, then chooses between attack and wandering. The attack returns
 * early, so WanderStep moves the bear only on frames without one. After death or game over only
 * the grounding goes on.
 */
#include "animals/BearEnemy1.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/PlayerHealth.h"

using namespace engine;

namespace {
constexpr float kEngage = 50;
constexpr float kBite = 5;
constexpr float kBiteDamage = 0.8f;
}  // namespace

void BearEnemy1::Start() { BeginWander("walk", Speed); }

void BearEnemy1::Update() {
  Transform* self = Myself.get();
  if (!self) {
    animals::WarnMissing(warned_, gameObject().name(), "animated transform");
    return;
  }
  animals::Ground(*self);
  if (GUI_Controller::gameover || death) return;
  Animation* animation = AnimationOf(self);
  if (animals::StruckByName(objname) && animstatus) {
    animals::DeathReaction({this, self, deathsound, "4LegsDeath", true});
    animstatus = false;
    DragonCounter::killedanimals += 1;
    death = true;
    return;
  }
  Transform* target = myplayer.get();
  if (FPSInputController::firestatus && !target) animals::WarnMissing(warned_, objname, "player");
  if (FPSInputController::firestatus && target) {
    distance = Vector3::Distance(self->position(), target->position());
    if (distance < kEngage) {
      if (distance <= kBite) {
        animals::Play(animation, "2LegsBiteAttack");
        // Damage is per frame, not per second, and the test lets 0 through: health of 0.5 drops to
        // -0.3, and the next bite takes nothing.
        if (PlayerHealth::playerhealth >= 0) PlayerHealth::playerhealth -= kBiteDamage;
      } else {
        animals::PlayMoving(animation, "run", runspeed);
        Vector3 at = target->position();
        // Levelling the goal with the bear keeps the chase horizontal even when the player stands
        // higher.
        at.y = self->position().y;
        wander.targetPosition = at;
        animals::StepTowards(*self, at, runspeed);
      }
      return;
    }
  }
  WanderStep(*self, "walk", Speed, "idle4Legs");
}
