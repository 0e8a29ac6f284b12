/*
 * Holds the tables of the snow valley and hands them to the shared set-up code, which also moves
 * the player. Each row settles all four stags and all six wolves, so when several keys hold, the
 * last such row decides both the animals and the stand: Staglevel1 with Wolflevel7 ends with every
 * wolf on, no stags and the player at WolfCamPoint.
 */
#include "level/Level_Controller_Snow.h"

#include "platform/core/GameObject.h"

using namespace engine;
using level::SetupLook;

std::span<const level::SetupChain> Level_Controller_Snow::Chains() {
  constexpr SetupLook U = SetupLook::Untouched;
  static const std::vector<level::SetupChain> kChains = {
      {{"Staglevel1", U, "stagcampoint", {{"Stag", 1, 2}}, {{"Stag", 3, 4}, {"Wolf", 1, 6}}}},
      {{"Staglevel6", U, "stagcampoint", {{"Stag", 1, 4}}, {{"Wolf", 1, 6}}}},
      {{"Wolflevel5", U, "WolfCamPoint", {{"Wolf", 1, 4}, {"Wolf", 6, 6}}, {{"Stag", 1, 4}, {"Wolf", 5, 5}}}},
      {{"Wolflevel7", U, "WolfCamPoint", {{"Wolf", 1, 6}}, {{"Stag", 1, 4}}}},
  };
  return kChains;
}

std::span<const level::GoggleBlock> Level_Controller_Snow::GoggleBlocks() {
  // With no keys the block is drawn whatever the store holds, at the default rectangle. The label
  // is off, which is why OnGUI can pass no text style.
  static const std::vector<level::GoggleBlock> kBlocks = {{{}, false}};
  return kBlocks;
}

void Level_Controller_Snow::Start() {
  const level::ObjectFamily families[] = {{"Stag", Stag}, {"Wolf", Wolf}};
  const level::NamedStand stands[] = {{"stagcampoint", level::TransformOf(stagcampoint)},
                                      {"WolfCamPoint", level::TransformOf(WolfCamPoint)}};
  // No sky, fog or light changes in the snow.
  level::ApplyRows(Chains(), {gameObject().name(), families, stands, level::TransformOf(playerTransform), {}});
}

void Level_Controller_Snow::OnGUI() {
  level::GogglesPass(originalWidth, originalHeight, scale, GoggleBlocks(),
                     {nightstyle, nullptr, nightvision, nightvision1, &nightmode});
}
