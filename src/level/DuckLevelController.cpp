/*
 * Supplies the lake's two tables, rows and goggles blocks, to the shared set-up code. Start
 * applies the rows once, with this class's ApplyLook called back for the sky, light and trees;
 * OnGUI then offers the goggles by key.
 */
#include "level/DuckLevelController.h"

#include "platform/core/GameObject.h"

using namespace engine;
using level::SetupLook;

// Each row accounts for all 12 ducks and all 7 stags, on or off. "Ducklevel5" flies ducks 1 to 3
// and 10 to 12, so its off list needs 4 to 9 and the stags.
std::span<const level::SetupChain> DuckLevelController::Chains() {
  constexpr SetupLook D = SetupLook::Day, N = SetupLook::Night;
  static const level::ObjectRun kStags{"Stag", 1, 7};
  static const level::ObjectRun kDucks{"Duck", 1, 12};
  static const std::vector<level::SetupChain> kChains = {
      {
          {"Ducklevel1", D, {}, {{"Duck", 1, 3}}, {{"Duck", 4, 12}, kStags}},
          {"Ducklevel2", D, {}, {{"Duck", 1, 4}}, {{"Duck", 5, 12}, kStags}},
          {"Ducklevel3", D, {}, {{"Duck", 1, 6}}, {{"Duck", 7, 12}, kStags}},
          {"Ducklevel4", N, {}, {{"Duck", 1, 4}}, {{"Duck", 5, 12}, kStags}},
          {"Ducklevel5", N, {}, {{"Duck", 1, 3}, {"Duck", 10, 12}}, {{"Duck", 4, 9}, kStags}},
          {"Ducklevel6", D, {}, {{"Duck", 1, 6}, {"Duck", 9, 12}}, {{"Duck", 7, 8}, kStags}},
          {"Ducklevel7", N, {}, {{"Duck", 3, 10}}, {{"Duck", 1, 2}, {"Duck", 11, 12}, kStags}},
          {"Ducklevel8", N, {}, {kDucks}, {kStags}},
      },
      {
          {"Staglevel2", N, {}, {{"Stag", 1, 4}}, {kDucks, {"Stag", 5, 7}}},
          {"Staglevel5", N, {}, {{"Stag", 1, 5}}, {kDucks, {"Stag", 6, 7}}},
          {"Staglevel8", N, {}, {kStags}, {kDucks}},
      },
  };
  return kChains;
}

// Every night row of Chains() has its key here, so a new night row needs a block as well.
std::span<const level::GoggleBlock> DuckLevelController::GoggleBlocks() {
  // "Ducklevel1Night" comes from the career ladder, not from the duck ladder.
  static const std::vector<level::GoggleBlock> kBlocks = {
      {{{"Staglevel8"}}}, {{{"Staglevel5"}}}, {{{"Staglevel2"}}}, {{{"Ducklevel1Night"}}},
      {{{"Ducklevel4"}}}, {{{"Ducklevel5"}}}, {{{"Ducklevel7"}}}, {{{"Ducklevel8"}}},
  };
  return kBlocks;
}

void DuckLevelController::ApplyLook(SetupLook look) {
  // A day row lights the main light and the duck trees, a night row the stag trees.
  level::ApplyLook(look, {skyboxday, skyboxnight, true, mainlight, DuckTree, StagTree, "DuckTree", "StagTree"},
                   gameObject().name());
}

void DuckLevelController::Start() {
  const level::ObjectFamily families[] = {{"Duck", Duck}, {"Stag", Stag}};
  // No row names a stand, so the stand list is empty and no player is passed. The callback holds
  // this, so it must not outlive the component.
  level::ApplyRows(Chains(), {gameObject().name(), families, {}, nullptr, [this](SetupLook look) { ApplyLook(look); }});
}

void DuckLevelController::OnGUI() {
  level::GogglesPass(originalWidth, originalHeight, scale, GoggleBlocks(),
                     {nightstyle, textstyle, nightvision, nightvision1, &nightmode});
}
