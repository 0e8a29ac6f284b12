// The set-up of the lake "Level3": the duck levels fly their flocks by day or night, the stag
// levels bring the stags to the meadow by night; each row also sets the sky, fog, light and which
// trees stand. During the hunt it draws the goggles' button for the night levels.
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

class DuckLevelController : public engine::Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  // Supplied by the scene.
  engine::MaterialPtr skyboxday, skyboxnight;
  std::array<engine::Ref<engine::GameObject>, 12> Duck;  // Duck1 to Duck12
  std::array<engine::Ref<engine::GameObject>, 7> Stag;   // Stag1 to Stag7
  engine::Ref<engine::GameObject> mainlight;
  const engine::GuiStyle* nightstyle = nullptr;
  bool nightmode = false;
  engine::Ref<NightVision> nightvision, nightvision1;
  engine::Ref<engine::GameObject> DuckTree, StagTree;
  const engine::GuiStyle* textstyle = nullptr;

  // The two chains (ducks, then stags) and the goggles' blocks.
  static std::span<const level::SetupChain> Chains();
  static std::span<const level::GoggleBlock> GoggleBlocks();

  void Start() override;
  void OnGUI() override;

 private:
  void ApplyLook(level::SetupLook look);
};
