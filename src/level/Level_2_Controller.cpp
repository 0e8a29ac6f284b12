/*
 * Holds the tables of the night meadows and hands them to the shared set-up code. Each row names
 * all eight rabbits and all ten eagles once, either on or off, so gaps in the "on" list must be
 * filled in the "off" list. The rabbit chain is applied before the eagle chain, so an eagle row
 * has the last word when both hold.
 */
#include "level/Level_2_Controller.h"

#include <string>

using namespace engine;
using level::SetupLook;

std::span<const level::SetupChain> Level_2_Controller::Chains() {
  constexpr SetupLook N = SetupLook::Night;
  static const std::vector<level::SetupChain> kChains = {
      {
          {"RabbitLevel3", N, {}, {{"Rabbit", 1, 3}}, {{"Rabbit", 4, 8}, {"Eagle", 1, 10}}},
          {"RabbitLevel5", N, {}, {{"Rabbit", 1, 3}, {"Rabbit", 6, 6}, {"Rabbit", 8, 8}},
           {{"Rabbit", 4, 5}, {"Rabbit", 7, 7}, {"Eagle", 1, 10}}},
          {"RabbitLevel8", N, {}, {{"Rabbit", 1, 8}}, {{"Eagle", 1, 10}}},
      },
      {
          {"Eaglelevel5", N, {}, {{"Eagle", 1, 2}, {"Eagle", 5, 5}, {"Eagle", 7, 7}, {"Eagle", 9, 9}},
           {{"Rabbit", 1, 8}, {"Eagle", 3, 4}, {"Eagle", 6, 6}, {"Eagle", 8, 8}, {"Eagle", 10, 10}}},
          {"Eaglelevel6", N, {}, {{"Eagle", 2, 3}, {"Eagle", 5, 7}, {"Eagle", 9, 10}},
           {{"Rabbit", 1, 8}, {"Eagle", 1, 1}, {"Eagle", 4, 4}, {"Eagle", 8, 8}}},
          {"Eaglelevel8", N, {}, {{"Eagle", 1, 10}}, {{"Rabbit", 1, 8}}},
      },
  };
  return kChains;
}

std::span<const level::GoggleBlock> Level_2_Controller::GoggleBlocks() {
  static const std::vector<level::GoggleBlock> kBlocks = {
      {{{"RabbitLevel3"}, {"RabbitLevel5"}, {"RabbitLevel8"}}},
      {{{"Eaglelevel5"}, {"Eaglelevel6"}, {"Eaglelevel8"}}},
  };
  return kBlocks;
}

void Level_2_Controller::Start() {
  const level::ObjectFamily families[] = {{"Rabbit", Rabbit}, {"Eagle", Eagle}};
  const std::string owner = gameObject().name();
  // Every row of this scene is a night row; the fog stays as the scene built it.
  level::ApplyRows(Chains(), {owner, families, {}, nullptr, [&](SetupLook look) {
                                // There is no day sky to pass: a day row added here would log a
                                // warning and change only the ambient colour.
                                level::ApplySkyAndAmbient(look, nullptr, skyboxnight, owner);
                              }});
}

void Level_2_Controller::OnGUI() {
  level::GogglesPass(originalWidth, originalHeight, scale, GoggleBlocks(),
                     {nightstyle, textstyle, nightvision, nightvision1, &nightmode});
}
