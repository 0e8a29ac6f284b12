/*
 * Starts and steps the shared wander: the wander member picks and seeks the points, and the
 * methods here add the clips and the warning for a missing point.
 */
#include "animals/TagWanderer.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "level/GUI_Controller.h"

using namespace engine;

namespace animals {

void TagWanderer::BeginWander(std::string_view clip, float speed) {
  point = 0;
  runattack2 = false;
  runattack1 = true;
  animstatus = true;
  death = false;
  objname = gameObject().name();
  const bool found = wander.Begin();
  // Once the game is over the points are still drawn, but no clip is started.
  if (!GUI_Controller::gameover) PlayMoving(AnimationOf(Myself.get()), clip, speed);
  if (!found) WarnNoPoint();
}

void TagWanderer::WanderStep(Transform& self, std::string_view clip, float speed, std::string_view idleClip) {
  if (wander.Step(self, AnimationOf(&self), clip, speed)) return;
  WarnNoPoint();
  // An empty idleClip, as WanderBird passes, leaves the running clip alone.
  if (!idleClip.empty()) Play(AnimationOf(&self), idleClip);
}

Animation* TagWanderer::AnimationOf(Transform* t) const { return t ? t->gameObject().GetComponent<Animation>() : nullptr; }

void TagWanderer::WarnNoPoint() { WarnMissing(warned_, objname, "wander point (tag \"target1\" to \"target3\")"); }

}  // namespace animals
