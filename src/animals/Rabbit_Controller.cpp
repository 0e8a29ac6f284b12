#include "animals/Rabbit_Controller.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace {
Animation* AnimationOf(Transform* t) { return t ? t->gameObject().GetComponent<Animation>() : nullptr; }
}  // namespace

void Rabbit_Controller::Start() {
  point = 0;
  runattack2 = false;
  runattack1 = true;
  animstatus = true;
  death = false;
  objname = gameObject().name();
  const bool found = wander.Begin();
  if (!GUI_Controller::gameover) animals::PlayMoving(AnimationOf(Myself.get()), "run", Speed);
  if (!found) animals::WarnMissing(warned_, objname, "wander point (tag \"target1\" to \"target3\")");
}

void Rabbit_Controller::Update() {
  Transform* self = Myself.get();
  if (!self) {
    animals::WarnMissing(warned_, gameObject().name(), "animated transform");
    return;
  }
  animals::Ground(*self);
  if (GUI_Controller::gameover || death) return;
  Animation* animation = AnimationOf(self);
  if (animals::StruckByName(objname) && animstatus) {
    animals::DeathReaction({this, self, deathsound, "death", true});
    animstatus = false;
    DragonCounter::killedanimals += 1;
    death = true;
    return;
  }
  if (!wander.Step(*self, animation, "run", Speed)) {
    animals::WarnMissing(warned_, objname, "wander point (tag \"target1\" to \"target3\")");
    animals::Play(animation, "idle1");
  }
}
