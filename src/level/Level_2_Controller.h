// The set-up of the night meadows "Level2": the rabbit and eagle levels switch their animals on
// and the others off under the night sky; during the hunt it draws the goggles' button.
// Hooks: Start (the set-up), OnGUI (the goggles).
#pragma once

#include <array>

#include "level/KeyedSetup.h"
#include "level/NightVision.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"

class Level_2_Controller : public engine::Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  // Supplied by the scene.
  engine::MaterialPtr skyboxnight;
  engine::Ref<engine::GameObject> mainlight;
  const engine::GuiStyle* nightstyle = nullptr;
  bool nightmode = false;
  engine::Ref<NightVision> nightvision, nightvision1;
  std::array<engine::Ref<engine::GameObject>, 8> Rabbit;  // Rabbit1 to Rabbit8
  std::array<engine::Ref<engine::GameObject>, 10> Eagle;  // Eagle1 to Eagle10
  const engine::GuiStyle* textstyle = nullptr;

  // The two chains (rabbits, then eagles) and the goggles' blocks.
  static std::span<const level::SetupChain> Chains();
  static std::span<const level::GoggleBlock> GoggleBlocks();

  void Start() override;
  void OnGUI() override;
};
