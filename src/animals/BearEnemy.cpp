/*
 * Drives the bear through one ordered chain of tests per frame: hunt over, shot, player has fired,
 * player in range, then approach or charge. The approach runs in two legs, tracked by `point` and
 * the runattack flags, and ends by setting playertarget. The bite only starts a wait, and
 * LateUpdate ends the hunt when that wait runs out.
 */
#include "animals/BearEnemy.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
constexpr float kEngage = 80;
constexpr float kApproachSpeed = 4;
constexpr float kChargeSpeed = 6;
constexpr float kBite = 3;
constexpr float kFreezeAfter = 2;
}  // namespace

void BearEnemy::Start() {
  playertarget = false;
  BeginWander("walk", Speed);
}

void BearEnemy::Update() {
  if (GUI_Controller::gameover || death) return;
  Transform* self = Myself.get();
  if (!self) {
    animals::WarnMissing(warned_, gameObject().name(), "animated transform");
    return;
  }
  Animation* animation = AnimationOf(self);
  // Tested before the firing and distance checks, so a strike ends a wandering bear as well as a
  // charging one.
  if (animals::StruckByName(objname) && animstatus) {
    // Silent, and counted nowhere.
    animals::DeathReaction({this, self, nullptr, "die", true});
    animstatus = false;
    death = true;
    return;
  }
  if (!FPSInputController::firestatus) {
    WanderStep(*self, "walk", Speed, "idle4Legs");
    return;
  }
  Transform* target = myplayer.get();
  if (!target) {
    animals::WarnMissing(warned_, objname, "player");
    WanderStep(*self, "walk", Speed, "idle4Legs");
    return;
  }
  distance = Vector3::Distance(self->position(), target->position());
  // At exactly 80 the bear still wanders. The approach flags are kept, so it resumes the same leg
  // when the player is back in range.
  if (distance >= kEngage) {
    WanderStep(*self, "walk", Speed, "idle4Legs");
    return;
  }
  if (!playertarget) {
    if (runattack1) {
      // The upper bound is excluded, giving 1, 2 or 3.
      attackpoint = Random::Range(1, 4);
      runattack1 = false;
      point = 1;
    }
    if (runattack2) {
      attackpoint = 5;
      point = 2;
      runattack2 = false;
    }
    GameObject* attack = animals::TaggedPoint("Attack", attackpoint);
    if (!attack) {
      animals::WarnMissing(warned_, objname, "attack point (tag \"Attack1\" to \"Attack3\", \"Attack5\")");
      animals::Play(animation, "idle4Legs");
      return;
    }
    attackposition = attack->transform().position();
    // Exact equality works because StepTowards lands on the goal: at speed 4 a 0.02 second frame
    // covers 0.08, so a remaining 0.05 ends on the point itself. Changing the bear's height during
    // this leg would keep the test from matching.
    const bool there = self->position() == attackposition;
    if (point == 1) {
      if (there) {
        // Takes effect next frame, when the block above picks point 5 and starts the second leg.
        runattack2 = true;
      } else {
        animals::PlayMoving(animation, "Run", kApproachSpeed);
        animals::StepTowards(*self, attackposition, kApproachSpeed);
      }
    } else if (point == 2) {
      if (there) {
        playertarget = true;
      } else {
        animals::PlayMoving(animation, "Run", kApproachSpeed);
        animals::StepTowards(*self, attackposition, kApproachSpeed);
      }
    }
    // Reaching the second point lets the charge begin in the same frame; otherwise the approach
    // ends the frame here.
    if (!playertarget) return;
  }
  if (distance <= kBite) {
    animals::Play(animation, "2LegsBiteAttack");
    waitfordeath_.Start(kFreezeAfter);
  } else {
    animals::PlayMoving(animation, "Run", kChargeSpeed);
    Vector3 at = target->position();
    // The player's height is replaced by the bear's own, so the charge stays level.
    at.y = self->position().y;
    wander.targetPosition = at;
    animals::StepTowards(*self, at, kChargeSpeed);
  }
}

void BearEnemy::LateUpdate() {
  waitfordeath_.Resume([&](float) {
    // Checked when the wait ends, not when it starts, so a bear shot during its bite does not end
    // the hunt.
    if (death) return;
    GUI_Controller::gameover = true;
    Time::setTimeScale(0);
  });
}

// Drops pending waits, so a disabled bear cannot freeze the game later.
void BearEnemy::OnDisable() { waitfordeath_.Clear(); }
