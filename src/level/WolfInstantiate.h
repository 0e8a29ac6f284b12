// The herd placement of the hills "Level4": the wolf, boar and eagle levels switch their animals on,
// the rest off, and put the player on the stand that overlooks them. It creates nothing.
// Hooks: Start.
#pragma once

#include <array>

#include "level/KeyedSetup.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

class WolfInstantiate : public engine::Component {
 public:
  // Supplied by the scene; the skies are not used by the placement.
  engine::MaterialPtr skyboxday, skyboxnight;
  std::array<engine::Ref<engine::GameObject>, 3> wolf;    // wolf1 to wolf3
  std::array<engine::Ref<engine::GameObject>, 8> boar;    // boar1 to boar8
  std::array<engine::Ref<engine::GameObject>, 12> eagle;  // eagle1 to eagle12
  engine::Ref<engine::GameObject> wolfcampoint, BoarCamPoint1, BoarCamPoint2, eagle1campoint, eagle1campoint2;
  engine::Ref<engine::GameObject> player;

  // Three chains: wolves, boars, eagles.
  static std::span<const level::SetupChain> Chains();

  void Start() override;
};
