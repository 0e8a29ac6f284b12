// The snow stag: patrols on through a shot fired with the player within 25 and flees by three run
// points 4 s later. Killed through its own head and body receivers.
// Hooks: those of StalkingAnimal.
#pragma once

#include <array>

#include "animals/StalkingAnimal.h"

class Stag_Controller_Snow : public animals::StalkingAnimal {
 public:
  engine::Ref<engine::Transform> runpoint1, runpoint2, runpoint3;  // scene: the flight
  bool walkmode = true;  // kept as the scene knows it; nothing reads it
  Stag_Controller_Snow();

 protected:
  std::span<engine::Ref<engine::Transform>> ChainPoints() override;

 private:
  std::array<engine::Ref<engine::Transform>, 3> chain_;
};
