// The snow bear: patrols; a shot fired with the player within 50 alerts it once, and 2 s later it
// runs at the player and bites (0.8 health a frame) closer than 3.
// Hooks: those of StalkingAnimal.
#pragma once

#include <array>

#include "animals/StalkingAnimal.h"

class Bear_Controller_Snow : public animals::StalkingAnimal {
 public:
  bool walkmode = true;  // kept as the scene knows it; nothing reads it
  Bear_Controller_Snow();

 protected:
  std::span<engine::Ref<engine::Transform>> ChainPoints() override;

 private:
  std::array<engine::Ref<engine::Transform>, 1> chain_;
};
