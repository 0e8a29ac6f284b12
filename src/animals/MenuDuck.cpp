/*
 * Flies a menu duck round three points without end, keeping its place in path and targetPosition.
 * Start aims at point3 with path 0; reaching it hands over to point1, then point2, then point3
 * again.
 */
#include "animals/MenuDuck.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace {
constexpr float kFlightFade = 0.1f;
}

void MenuDuck::Start() {
  Myself = &transform();
  path = 0;
  if (auto* a = GetComponent<Animation>()) a->CrossFade("fly", kFlightFade);
  if (point3) targetPosition = point3->position();
}

void MenuDuck::Update() {
  if (!point1 || !point2 || !point3) {
    animals::WarnMissing(warned_, gameObject().name(), "flight points");
    return;
  }
  Transform& self = transform();
  if (auto* a = GetComponent<Animation>()) a->CrossFade("fly", kFlightFade);
  // The same point reached hands over once per frame, in the circle's order.
  if (self.position() == targetPosition && path == 0) {
    targetPosition = point1->position();
    path = 1;
  }
  if (self.position() == targetPosition && path == 1) {
    targetPosition = point2->position();
    path = 2;
  }
  if (self.position() == targetPosition && path == 2) {
    targetPosition = point3->position();
    path = 0;
  }
  // The goal takes the duck's own height, so flight stays level and the equality tests above can
  // be met for points at other heights.
  targetPosition.y = self.position().y;
  animals::StepTowards(self, targetPosition, Speed);
}
