/*
 * Holds the tables of the night forest and hands them to the shared set-up code. Each row lists
 * all seven wolves, all six boars and the rocks as either on or off, so its result does not depend
 * on how the scene left them; a new row should do the same. If a wolf key and a boar key both
 * hold, both rows run and the boar row, coming second, decides.
 */
#include "level/LevelController.h"

#include <string>

using namespace engine;
using level::ObjectRun;
using level::SetupLook;

std::span<const level::SetupChain> LevelController::Chains() {
  static const ObjectRun kRocks{"rocks"};
  // Static, because the returned span and the rows picked from it point into this storage. Within
  // a chain the first key that holds wins: with Wolflevel3 and Wolflevel8 both set, only wolves 1
  // and 2 come on.
  static const std::vector<level::SetupChain> kChains = {
      {
          {"Wolflevel3", SetupLook::Night, {}, {{"wolfnight", 1, 2}}, {{"wolfnight", 3, 7}, {"boar", 1, 6}, kRocks}},
          {"Wolflevel4", SetupLook::Night, {}, {{"wolfnight", 1, 4}}, {{"wolfnight", 5, 7}, {"boar", 1, 6}, kRocks}},
          {"Wolflevel6", SetupLook::Night, {}, {{"wolfnight", 1, 6}}, {{"wolfnight", 7, 7}, {"boar", 1, 6}, kRocks}},
          {"Wolflevel8", SetupLook::Night, {}, {{"wolfnight", 1, 7}}, {{"boar", 1, 6}, kRocks}},
      },
      {
          {"Boarlevel3", SetupLook::Night, {}, {{"boar", 1, 3}}, {{"wolfnight", 1, 7}, {"boar", 4, 6}, kRocks}},
          {"Boarlevel5", SetupLook::Night, {}, {{"boar", 1, 4}}, {{"wolfnight", 1, 7}, {"boar", 5, 6}, kRocks}},
          {"Boarlevel6", SetupLook::Night, {}, {{"boar", 1, 5}}, {{"wolfnight", 1, 7}, {"boar", 6, 6}, kRocks}},
          {"Boarlevel7", SetupLook::Night, {}, {{"boar", 1, 6}}, {{"wolfnight", 1, 7}, kRocks}},
      },
  };
  return kChains;
}

std::span<const level::GoggleBlock> LevelController::GoggleBlocks() {
  static const std::vector<level::GoggleBlock> kBlocks = {
      {{{"Wolflevel3"}, {"Wolflevel4"}, {"Wolflevel6"}, {"Wolflevel8"}}},
      // The sixth boar level's button is drawn taller than the others.
      {{{"Boarlevel3"}, {"Boarlevel5"}, {"Boarlevel6", {1024 - 150, 240, 116, 155}}, {"Boarlevel7"}}},
  };
  return kBlocks;
}

void LevelController::Start() {
  // The single rocks reference is passed as a span of one, and kLone makes its run find index 0
  // and log the bare name.
  const level::ObjectFamily families[] = {{"wolfnight", wolfnight}, {"boar", boar}, {"rocks", {&rocks, 1}, level::kLone}};
  const std::string owner = gameObject().name();
  // Every row of this scene is a night row; the fog stays as the scene built it.
  level::ApplyRows(Chains(), {owner, families, {}, nullptr, [&](SetupLook look) {
                                level::ApplySkyAndAmbient(look, skyboxday, skyboxnight, owner);
                              }});
}

void LevelController::OnGUI() {
  level::GogglesPass(originalWidth, originalHeight, scale, GoggleBlocks(),
                     {nightstyle, textstyle, nightvision, nightvision1, &nightmode});
}
