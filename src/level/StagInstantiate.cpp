/*
 * Holds the placement table for the stag and rabbit levels and applies it once, at level start. A
 * row names a key, a stand for the player, the runs of animals to switch on and the runs to switch
 * off. Start ties those names to the scene's objects and hands table and objects to
 * level::ApplyRows.
 */
#include "level/StagInstantiate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Time.h"

using namespace engine;
using level::SetupLook;

std::span<const level::SetupChain> StagInstantiate::Chains() {
  constexpr SetupLook U = SetupLook::Untouched;
  static const level::ObjectRun kStags{"Stag", 1, 10}, kRabbits{"Rabbit", 0, 10};
  // In each row the two lists together name Stag 1 to 10 and Rabbit 0 to 10 exactly once, so a row
  // settles every animal's state. Staglevel4 shows stags 1 to 6, 8 and 10, and hides 7, 9 and all
  // rabbits.
  static const std::vector<level::SetupChain> kChains = {
      {{"Staglevel3", U, "campoint1", {{"Stag", 1, 2}}, {{"Stag", 3, 10}, kRabbits}}},
      {{"Staglevel4", U, "campoint1", {{"Stag", 1, 6}, {"Stag", 8, 8}, {"Stag", 10, 10}},
        {{"Stag", 7, 7}, {"Stag", 9, 9}, kRabbits}}},
      {{"Staglevel7", U, "campoint2", {{"Stag", 1, 8}}, {{"Stag", 9, 10}, kRabbits}}},
      {{"RabbitLevel1", U, "Rabbitcampoint", {{"Rabbit", 0, 1}}, {kStags, {"Rabbit", 2, 10}}}},
      {{"RabbitLevel2", U, "Rabbitcampoint2", {{"Rabbit", 0, 0}, {"Rabbit", 4, 7}},
        {kStags, {"Rabbit", 1, 3}, {"Rabbit", 8, 10}}}},
      {{"RabbitLevel4", U, "Rabbitcampoint", {{"Rabbit", 0, 4}}, {kStags, {"Rabbit", 5, 10}}}},
      {{"RabbitLevel6", U, "Rabbitcampoint2", {{"Rabbit", 2, 10}}, {kStags, {"Rabbit", 0, 1}}}},
      {{"RabbitLevel7", U, "Rabbitcampoint2", {kRabbits}, {kStags}}},
  };
  return kChains;
}

void StagInstantiate::Start() {
  Time::setTimeScale(1);
  LOG_INFO("{}", PrefsStore::GetInt("Staglevel1"));
  // Rabbits are numbered from 0, hence the extra argument.
  const level::ObjectFamily families[] = {{"Stag", Stag}, {"Rabbit", Rabbit, 0}};
  const level::NamedStand stands[] = {{"campoint1", level::TransformOf(campoint1)},
                                      {"campoint2", level::TransformOf(campoint2)},
                                      {"Rabbitcampoint", level::TransformOf(Rabbitcampoint)},
                                      {"Rabbitcampoint2", level::TransformOf(Rabbitcampoint2)}};
  level::ApplyRows(Chains(), {gameObject().name(), families, stands, level::TransformOf(player), {}});
}
