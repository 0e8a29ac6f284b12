// The wolf: patrols until the first shot, looks about for 3 s, then runs in by five approach points
// and bites the player (1 health a frame) closer than 4.
// Hooks: those of StalkingAnimal.
#pragma once

#include <array>

#include "animals/StalkingAnimal.h"

class Wolf_Controller : public animals::StalkingAnimal {
 public:
  engine::Ref<engine::Transform> attackpoint1, attackpoint2, attackpoint3, attackpoint4, attackpoint5;  // scene
  Wolf_Controller();

 protected:
  std::span<engine::Ref<engine::Transform>> ChainPoints() override;

 private:
  std::array<engine::Ref<engine::Transform>, 6> chain_;
};
