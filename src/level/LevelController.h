// The set-up of the night forest "Level1": on its first frame the wolf and boar levels switch
// their packs and herds on, the rest off, under the night sky; during the hunt it draws the
// night-vision goggles' button.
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

class LevelController : public engine::Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  // Supplied by the scene.
  engine::MaterialPtr skyboxday, skyboxnight;
  std::array<engine::Ref<engine::GameObject>, 7> wolfnight;  // wolfnight1 to wolfnight7
  std::array<engine::Ref<engine::GameObject>, 6> boar;       // boar1 to boar6
  engine::Ref<engine::GameObject> mainlight, rocks;
  const engine::GuiStyle* nightstyle = nullptr;
  const engine::GuiStyle* textstyle = nullptr;
  bool nightmode = false;
  engine::Ref<NightVision> nightvision, nightvision1;

  // The two chains (wolves, then boars) and the goggles' blocks.
  static std::span<const level::SetupChain> Chains();
  static std::span<const level::GoggleBlock> GoggleBlocks();

  void Start() override;
  void OnGUI() override;
};
