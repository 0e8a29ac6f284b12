// The set-up of the snow valley "Level6": the stag and wolf levels switch their animals and put the
// player on the stand that overlooks them; every level here offers the goggles' button.
// Hooks: Start (the set-up), OnGUI (the goggles).
#pragma once

#include <array>

#include "level/KeyedSetup.h"
#include "level/NightVision.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"

class Level_Controller_Snow : public engine::Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  // Supplied by the scene.
  engine::Ref<engine::GameObject> stagcampoint, WolfCamPoint, playerTransform;
  std::array<engine::Ref<engine::GameObject>, 4> Stag;  // Stag1 to Stag4
  std::array<engine::Ref<engine::GameObject>, 6> Wolf;  // Wolf1 to Wolf6
  engine::Ref<NightVision> nightvision, nightvision1;
  const engine::GuiStyle* nightstyle = nullptr;
  bool nightmode = false;

  // Every row is a chain of its own: each row whose key holds is applied, the last one wins.
  static std::span<const level::SetupChain> Chains();
  static std::span<const level::GoggleBlock> GoggleBlocks();

  void Start() override;
  void OnGUI() override;
};
