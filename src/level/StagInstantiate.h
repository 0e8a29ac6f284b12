// The herd placement of the parkland "Level5": the stag and rabbit levels switch their animals on,
// the rest off, and put the player on the stand that overlooks them. It creates nothing.
// Hooks: Start.
#pragma once

#include <array>

#include "level/KeyedSetup.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class StagInstantiate : public engine::Component {
 public:
  // Supplied by the scene.
  std::array<engine::Ref<engine::GameObject>, 10> Stag;    // Stag1 to Stag10
  std::array<engine::Ref<engine::GameObject>, 11> Rabbit;  // Rabbit0 to Rabbit10
  engine::Ref<engine::GameObject> campoint1, campoint2, Rabbitcampoint, Rabbitcampoint2;
  engine::Ref<engine::GameObject> player;

  // Every row is a chain of its own: each row whose key holds is applied, the last one wins.
  static std::span<const level::SetupChain> Chains();

  void Start() override;
};
