/*
 * Switches wolves, boars and eagles on or off and places the player, all from one static table
 * applied once at level start. The rows are grouped by quarry into three chains. Start supplies
 * level::ApplyRows with the scene objects and stands that the table mentions by name.
 */
#include "level/WolfInstantiate.h"

#include "platform/core/GameObject.h"

using namespace engine;
using level::SetupLook;

std::span<const level::SetupChain> WolfInstantiate::Chains() {
  constexpr SetupLook U = SetupLook::Untouched;
  // Whole herds, for the rows that switch a species entirely on or off.
  static const level::ObjectRun kWolves{"wolf", 1, 3}, kBoars{"boar", 1, 8}, kEagles{"eagle", 1, 12};
  // In each row the first list is switched on and the second off. Together they name wolf 1 to 3,
  // boar 1 to 8 and eagle 1 to 12 exactly once; a new row that left an animal out would not settle
  // its state. Eaglelevel3 shows eagles 6 to 11 and hides 1 to 5, 12, the wolves and the boars.
  static const std::vector<level::SetupChain> kChains = {
      {
          {"Wolflevel1", U, "wolfcampoint", {{"wolf", 1, 2}}, {{"wolf", 3, 3}, kBoars, kEagles}},
          {"Wolflevel2", U, "wolfcampoint", {kWolves}, {kBoars, kEagles}},
      },
      {
          {"Boarlevel1", U, "BoarCamPoint1", {{"boar", 1, 2}}, {kWolves, {"boar", 3, 8}, kEagles}},
          {"Boarlevel2", U, "BoarCamPoint1", {{"boar", 1, 3}}, {kWolves, {"boar", 4, 8}, kEagles}},
          {"Boarlevel4", U, "BoarCamPoint1", {{"boar", 1, 5}}, {kWolves, {"boar", 6, 8}, kEagles}},
          {"Boarlevel8", U, "BoarCamPoint1", {kBoars}, {kWolves, kEagles}},
      },
      {
          {"Eaglelevel1", U, "eagle1campoint", {{"eagle", 1, 2}, {"eagle", 11, 12}},
           {kWolves, kBoars, {"eagle", 3, 10}}},
          {"Eaglelevel2", U, "eagle1campoint", {{"eagle", 1, 4}}, {kWolves, kBoars, {"eagle", 5, 12}}},
          {"Eaglelevel3", U, "eagle1campoint2", {{"eagle", 6, 11}},
           {kWolves, kBoars, {"eagle", 1, 5}, {"eagle", 12, 12}}},
          {"Eaglelevel4", U, "eagle1campoint2", {{"eagle", 1, 3}, {"eagle", 8, 12}},
           {kWolves, kBoars, {"eagle", 4, 7}}},
          {"Eaglelevel7", U, "eagle1campoint2", {kEagles}, {kWolves, kBoars}},
      },
  };
  return kChains;
}

void WolfInstantiate::Start() {
  const level::ObjectFamily families[] = {{"wolf", wolf}, {"boar", boar}, {"eagle", eagle}};
  // These names must be spelled as in the rows, since the text is the only link between a row and
  // its stand.
  const level::NamedStand stands[] = {{"wolfcampoint", level::TransformOf(wolfcampoint)},
                                      {"BoarCamPoint1", level::TransformOf(BoarCamPoint1)},
                                      {"eagle1campoint", level::TransformOf(eagle1campoint)},
                                      {"eagle1campoint2", level::TransformOf(eagle1campoint2)}};
  level::ApplyRows(Chains(), {gameObject().name(), families, stands, level::TransformOf(player), {}});
}
