/*
 * Runs one walking animal's frame in a fixed order: ground it, stop if the hunt is over or it is
 * dead, test for a kill, and only then walk the patrol. The stage and the waits live in patrol,
 * which PatrolStep advances in Update and PatrolResume follows up in LateUpdate.
 */
#include "animals/PatrolWalker.h"

#include "animals/AnimalMotion.h"
#include "animals/Hit_Head.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace animals {

void PatrolWalker::Start() {
  death = false;
  animstate = true;
  if (rules_.ownTransform) myTransform = &transform();
  // With no transform the name stays empty; Update then warns and returns before it would use it.
  transformname = myTransform ? myTransform->gameObject().name() : std::string();
  if (!rules_.firstLeg) {
    patrol.starttar = false;
    patrol.number = 1;
  }
  if (rules_.partCheck) {
    Hit_Head* head = parts.head();
    parts.headshoot = head && head->headshoot;
  }
}

void PatrolWalker::Update() {
  Transform* self = myTransform.get();
  if (!self) {
    WarnMissing(warned_, gameObject().name(), "animated transform");
    return;
  }
  Ground(*self);
  if (rules_.partCheck) parts.CopyFlags(transformname);
  if (GUI_Controller::gameover || death) return;
  Animation* animation = self->gameObject().GetComponent<Animation>();

  const char* deathClip = "death";
  if (rules_.partCheck) {
    // A true result ends the frame before the patrol can move the animal.
    if (PartKillCheck(parts, transformname, animstate, death, {this, self, deathsound, deathClip, false}, rules_.labels))
      return;
  } else if (StruckByName(transformname) && animstate) {
    DeathReaction({this, self, deathsound, deathClip, true});
    animstate = false;
    DragonCounter::killedanimals += 1;
    death = true;
    return;
  }

  PatrolLegs legs{{starttarget.get(), target2.get(), target3.get(), target4.get()}};
  if (!PatrolStep(patrol, *self, animation, legs, moveSpeed, rotationSpeed, rules_.patrol)) {
    WarnMissing(warned_, transformname, "patrol waypoints");
    // If the patrol cannot step, it plays the second stop's clip, idle2 for the walking stag.
    Play(animation, rules_.patrol.stops[1].clip);
  }
}

void PatrolWalker::LateUpdate() { PatrolResume(patrol); }

// Drops the pending waits, so none begun before the switch-off can act after it.
void PatrolWalker::OnDisable() { patrol.waits.Clear(); }

}  // namespace animals
