#include "animals/WanderBird.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace animals {

namespace {
constexpr float kFlightFade = 0.1f;
Animation* AnimationOf(Transform* t) { return t ? t->gameObject().GetComponent<Animation>() : nullptr; }
}  // namespace

void WanderBird::Start() {
  point = 0;
  runattack2 = false;
  runattack1 = true;
  animstatus = true;
  death = false;
  fall.counter = true;
  objname = gameObject().name();
  const bool found = wander.Begin();
  if (!GUI_Controller::gameover)
    if (Animation* a = AnimationOf(Myself.get())) a->CrossFade(clips_.flight, kFlightFade);
  if (!found) WarnMissing(warned_, objname, "wander point (tag \"target1\" to \"target3\")");
}

Routine WanderBird::waitforfall() {
  co_await wait(0);
  fall.fallen = true;
}

void WanderBird::Update() {
  if (GUI_Controller::gameover) return;
  Transform* self = Myself.get();
  if (!self) {
    WarnMissing(warned_, gameObject().name(), "bird transform");
    return;
  }
  if (!death && StruckByName(objname)) {
    death = true;
    gameObject().setTag("deadbody");
  }
  if (!death) {
    if (!wander.Step(*self, AnimationOf(self), clips_.flight, Speed))
      WarnMissing(warned_, objname, "wander point (tag \"target1\" to \"target3\")");
    return;
  }
  if (fall.Step(*this, *self, myobject.get(), clips_.landing)) {
    if (fall.counter) {
      DragonCounter::killedanimals += 1;
      fall.counter = false;
    }
    StartCoroutine(waitforfall());
  }
}

}  // namespace animals
