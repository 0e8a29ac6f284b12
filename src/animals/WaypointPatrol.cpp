/*
 * Moves an animal through its patrol one frame at a time. PatrolStep walks or starts a pause, and
 * PatrolResume sets the stage that the finished pause named, so both must run for the patrol to
 * get past a stop.
 */
#include "animals/WaypointPatrol.h"

#include "animals/AnimalMotion.h"

using namespace engine;

namespace animals {

namespace {
constexpr float kArrived = 3.0f;
}

bool PatrolStep(PatrolState& st, Transform& self, Animation* animation, const PatrolLegs& legs, float moveSpeed,
                float rotationSpeed, const PatrolPlan& plan) {
  // Walk to the point of this leg, or stand at it and start its pause.
  auto leg = [&](int point, int stop, float next) {
    Transform* goal = legs.points[std::size_t(point)];
    if (!goal) return false;
    st.distance = Vector3::Distance(self.position(), goal->position());
    if (st.distance > kArrived) {
      PlayMoving(animation, plan.moving, moveSpeed);
      TurnTowards(self, goal->position(), rotationSpeed);
      Advance(self, moveSpeed);
    } else if (st.distance < kArrived) {
      const PatrolStop& s = plan.stops[std::size_t(stop)];
      Play(animation, s.clip);
      // Ends the opening leg for good; number stays 0, and the animal stands, until the pause sets
      // it to 1.
      if (stop == 0) st.starttar = false;
      st.waits.Start(s.pause, next);
    }
    return true;
  };
  if (st.starttar && !leg(0, 0, 1)) return false;
  if (st.number == 1) return leg(1, 1, 2);
  if (st.number == 2) return leg(2, 2, 3);
  if (st.number == 3) return leg(3, 3, 4);
  // Same point as the opening leg but stop 4: the wolves pause 2 s here, not 3.
  if (st.number == 4) return leg(0, 4, 1);
  return true;
}

void PatrolResume(PatrolState& st) {
  st.waits.Resume([&](float stage) { st.number = stage; });
}

}  // namespace animals
