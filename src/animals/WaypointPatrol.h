// The four-waypoint patrol of the ground animals: walk to the start point and pause, then round
// the loop of the other three and back to the start, pausing at each with its own clip and time.
// A pause is a wait restarted on every frame the animal stands at its point (see RepeatedWait);
// when it is over the next stage begins. Within 3 units of a point the animal has arrived; at
// exactly 3 it neither walks nor arrives.
#pragma once

#include <array>
#include <string_view>

#include "animals/RepeatedWait.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace animals {

struct PatrolStop {
  float pause = 0;
  std::string_view clip{};
};

struct PatrolPlan {
  std::string_view moving{};         // the clip it walks with
  std::array<PatrolStop, 5> stops;  // start (first leg), target2, target3, target4, back at start
};

// Where the patrol stands; the controllers name these fields as their own.
struct PatrolState {
  float distance = 0;
  bool starttar = true;
  float number = 0;
  RepeatedWait waits;
};

struct PatrolLegs {
  // The start point, then target2 to target4.
  std::array<engine::Transform*, 4> points{};
};

// One frame of the patrol. False (and nothing done) when a point it needs is missing.
bool PatrolStep(PatrolState& state, engine::Transform& self, engine::Animation* animation, const PatrolLegs& legs,
                float moveSpeed, float rotationSpeed, const PatrolPlan& plan);
// After the frame's routines: the pauses that are over move the stage on.
void PatrolResume(PatrolState& state);

}  // namespace animals
