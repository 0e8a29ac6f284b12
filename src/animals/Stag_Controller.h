// The stag: patrols until the first shot, looks about for 3 s, then flees by three run points and
// stands at the last. Killed through its own head and body receivers.
// Hooks: those of StalkingAnimal.
#pragma once

#include <array>

#include "animals/StalkingAnimal.h"

class Stag_Controller : public animals::StalkingAnimal {
 public:
  engine::Ref<engine::Transform> runpoint1, runpoint2, runpoint3;  // scene: the flight

  Stag_Controller();

 protected:
  std::span<engine::Ref<engine::Transform>> ChainPoints() override;

 private:
  std::array<engine::Ref<engine::Transform>, 3> chain_;
};
