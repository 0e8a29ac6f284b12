/*
 * Flies a bird along its wander until it is struck, then gives its frames to the fall; a strike
 * starts the fall in the same frame.
 */
#include "animals/WanderBird.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace animals {

void WanderBird::Start() {
  fall.counter = true;
  BeginWander(clips_.flight, Speed);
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
    WanderStep(*self, clips_.flight, Speed, {});
    return;
  }
  if (fall.Step(*this, *self, myobject.get(), clips_.landing)) {
    // Start arms the counter and the first landing clears it, so a second true from fall.Step adds
    // no second kill.
    if (fall.counter) {
      DragonCounter::killedanimals += 1;
      fall.counter = false;
    }
    StartCoroutine(waitforfall());
  }
}

}  // namespace animals
