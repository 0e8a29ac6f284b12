// The lion: patrols until the first shot, looks about for 2 s, then runs in by two approach points
// and claws the player (1 health a frame) once closer than its attack distance.
// Hooks: those of StalkingAnimal.
#pragma once

#include <array>

#include "animals/StalkingAnimal.h"

class LionController : public animals::StalkingAnimal {
 public:
  engine::Ref<engine::Transform> attackpoint1, attackpoint2;  // scene: the approach points
  float attackdistance = 0;                                    // scene: it strikes closer than this
  LionController();

 protected:
  std::span<engine::Ref<engine::Transform>> ChainPoints() override;
  float StrikeDistance() const override { return attackdistance; }

 private:
  std::array<engine::Ref<engine::Transform>, 3> chain_;
};
