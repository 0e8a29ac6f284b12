/*
 * Holds the duck still until fire is seen, then flies a closed course. Update starts the wait,
 * LateUpdate resumes it and raises flystate, and from the next Update the duck turns, advances and
 * picks its goal.
 */
#include "animals/DuckFly.h"

#include "animals/AnimalMotion.h"
#include "animals/KillChecks.h"
#include "platform/animation/Animation.h"
#include "platform/core/Statics.h"

using namespace engine;

bool DuckFly::fire = false;

namespace {
constexpr float kNext = 2;
constexpr float kTakeOff = 1;
}  // namespace

void DuckFly::Start() {
  flystate = false;
  fire = false;
  target = one;
}

void DuckFly::Update() {
  if (fire) wait_.Start(kTakeOff);
  if (!flystate) return;
  Transform* points[] = {one.get(), two.get(), three.get(), four.get()};
  if (!points[0] || !points[1] || !points[2] || !points[3] || !target) {
    animals::WarnMissing(warned_, gameObject().name(), "course points");
    return;
  }
  animals::Play(GetComponent<Animation>(), "fly");
  animals::TurnTowardsInFlight(transform(), target->position(), rotationSpeed);
  animals::Advance(transform(), flyspeed);
  // Nearness to any point picks the point after it, whether or not that was the goal: within 2 of
  // four, i is 3 and (3 + 1) % 4 gives one.
  for (int i = 0; i < 4; ++i)
    if (Vector3::Distance(transform().position(), points[i]->position()) < kNext) target = points[(i + 1) % 4];
  distance = Vector3::Distance(transform().position(), target->position());
}

void DuckFly::LateUpdate() {
  wait_.Resume([&](float) { flystate = true; });
}

// Dropping the wait here keeps a duck from taking off later on a stale one.
void DuckFly::OnDisable() { wait_.Clear(); }

void DuckFly::ResetStatics() { fire = false; }

void DuckFly::RegisterStatics() { Statics::Bind("DuckFly.fire", fire); }
