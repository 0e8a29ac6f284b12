/*
 * Steers a living bird round its waypoints and, once its name is struck, hands later frames to
 * BirdFall. Fly keeps the current leg in starttar and number, which change only on arrival. When
 * Step reports the landing clip, Update starts waitforfall, whose setting of fallen ends those
 * reports.
 */
#include "animals/CourseBird.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace animals {

namespace {
constexpr float kReached = 3.0f;
}

void CourseBird::Start() {
  deadcount = true;
  death = false;
  transformname = myTransform ? myTransform->gameObject().name() : std::string();
}

Routine CourseBird::waitforfall() {
  co_await wait(0);
  fall.fallen = true;
}

bool CourseBird::Fly(Transform& self) {
  Animation* animation = self.gameObject().GetComponent<Animation>();
  // Flies to a point while more than 3 away; true once within 3.
  auto leg = [&](Transform* goal, bool& ok) {
    if (!goal) {
      ok = false;
      return false;
    }
    distance = Vector3::Distance(self.position(), goal->position());
    if (distance > kReached) {
      Play(animation, clips_.flight);
      TurnTowardsInFlight(self, goal->position(), rotationSpeed);
      Advance(self, moveSpeed);
    }
    return distance < kReached;
  };
  bool ok = true;
  if (starttar && leg(starttarget.get(), ok)) {
    starttar = false;
    number = 1;
  }
  // These tests run in sequence, so reaching target2 turns number to 2 and the next line already
  // heads for target3 in the same frame.
  if (number == 1 && leg(target2.get(), ok)) number = 2;
  if (number == 2 && leg(target3.get(), ok)) number = 3;
  if (number == 3 && leg(target4.get(), ok)) number = 4;
  // After target4 the bird returns to starttarget, then number 1 sends it to target2 again.
  if (number == 4 && leg(starttarget.get(), ok)) number = 1;
  return ok;
}

void CourseBird::Update() {
  if (GUI_Controller::gameover) return;
  Transform* self = myTransform.get();
  if (!self) {
    WarnMissing(warned_, gameObject().name(), "bird transform");
    return;
  }
  // Hit_Body keeps the struck name until another strike or a reset, so death must block a second
  // count.
  if (!death && StruckByName(transformname)) {
    death = true;
    if (deadcount) {
      DragonCounter::killedanimals += 1;
      deadcount = false;
    }
    // The dead bird is no one's to shoot again, and its tag says so.
    gameObject().setTag("deadbody");
  }
  if (!death) {
    if (!Fly(*self)) {
      WarnMissing(warned_, transformname, "course waypoints");
      Play(self->gameObject().GetComponent<Animation>(), clips_.flight);
    }
    return;
  }
  if (fall.Step(*this, *self, myobject.get(), clips_.landing)) {
    fall.counter = false;
    StartCoroutine(waitforfall());
  }
}

}  // namespace animals
