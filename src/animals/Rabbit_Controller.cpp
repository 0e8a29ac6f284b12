/*
 * Runs a wandering rabbit: each frame grounds it, tests for a hit and otherwise takes one wander
 * step, until death or the end of the hunt stops it.
 */
#include "animals/Rabbit_Controller.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"

using namespace engine;

void Rabbit_Controller::Start() { BeginWander("run", Speed); }

void Rabbit_Controller::Update() {
  Transform* self = Myself.get();
  if (!self) {
    animals::WarnMissing(warned_, gameObject().name(), "animated transform");
    return;
  }
  animals::Ground(*self);
  if (GUI_Controller::gameover || death) return;
  if (animals::StruckByName(objname) && animstatus) {
    animals::DeathReaction({this, self, deathsound, "death", true});
    animstatus = false;
    DragonCounter::killedanimals += 1;
    // From the next frame this returns early above, so the kill counts once.
    death = true;
    return;
  }
  WanderStep(*self, "run", Speed, "idle1");
}
