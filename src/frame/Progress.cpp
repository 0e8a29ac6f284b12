/*
 * Keeps the rules of hunt progress over integers in the preferences store. Fixed tables tie each
 * selection key to its scene, its level number and its animal's completion key. UnlockAfterWin
 * walks the won scene's table and raises completion values, which OpenLevels and IsLevelOpen turn
 * into open levels. Those two work only on the number passed in, so a caller must read the store
 * after the unlock to see its effect.
 */
#include "frame/Progress.h"

#include <algorithm>
#include <array>

#include "platform/store/PrefsStore.h"

namespace frame {

namespace {

// Stored progress is found under these exact strings, so changing one would cut players off from
// what was saved under it.
constexpr std::string_view kStag = "StagLevelCompleted";
constexpr std::string_view kRabbit = "RabbitLevelCompleted";
constexpr std::string_view kWolf = "WolfLevelCompleted";
constexpr std::string_view kBoar = "BoarLevelCompleted";
constexpr std::string_view kEagle = "EagleLevelCompleted";
constexpr std::string_view kDuck = "DuckLevelCompleted";

// Across the six scene tables each of the 48 selection keys appears once, so a key belongs to a
// single scene. The declared sizes must follow the rows: a row too few would leave an entry with
// an empty key and level 0.
constexpr std::array<SelectionKey, 8> kLevel1{{{"Wolflevel3", 3, kWolf},
                                               {"Wolflevel4", 4, kWolf},
                                               {"Wolflevel6", 6, kWolf},
                                               {"Wolflevel8", 8, kWolf},
                                               {"Boarlevel3", 3, kBoar},
                                               {"Boarlevel5", 5, kBoar},
                                               {"Boarlevel6", 6, kBoar},
                                               {"Boarlevel7", 7, kBoar}}};
constexpr std::array<SelectionKey, 6> kLevel2{{{"RabbitLevel3", 3, kRabbit},
                                               {"RabbitLevel5", 5, kRabbit},
                                               {"RabbitLevel8", 8, kRabbit},
                                               {"Eaglelevel5", 5, kEagle},
                                               {"Eaglelevel6", 6, kEagle},
                                               {"Eaglelevel8", 8, kEagle}}};
constexpr std::array<SelectionKey, 11> kLevel3{{{"Staglevel2", 2, kStag},
                                                {"Staglevel5", 5, kStag},
                                                {"Staglevel8", 8, kStag},
                                                {"Ducklevel1", 1, kDuck},
                                                {"Ducklevel2", 2, kDuck},
                                                {"Ducklevel3", 3, kDuck},
                                                {"Ducklevel4", 4, kDuck},
                                                {"Ducklevel5", 5, kDuck},
                                                {"Ducklevel6", 6, kDuck},
                                                {"Ducklevel7", 7, kDuck},
                                                {"Ducklevel8", 8, kDuck}}};
constexpr std::array<SelectionKey, 11> kLevel4{{{"Wolflevel1", 1, kWolf},
                                                {"Wolflevel2", 2, kWolf},
                                                {"Boarlevel1", 1, kBoar},
                                                {"Boarlevel2", 2, kBoar},
                                                {"Boarlevel4", 4, kBoar},
                                                {"Boarlevel8", 8, kBoar},
                                                {"Eaglelevel1", 1, kEagle},
                                                {"Eaglelevel2", 2, kEagle},
                                                {"Eaglelevel3", 3, kEagle},
                                                {"Eaglelevel4", 4, kEagle},
                                                {"Eaglelevel7", 7, kEagle}}};
constexpr std::array<SelectionKey, 8> kLevel5{{{"Staglevel3", 3, kStag},
                                               {"Staglevel4", 4, kStag},
                                               {"Staglevel7", 7, kStag},
                                               {"RabbitLevel1", 1, kRabbit},
                                               {"RabbitLevel2", 2, kRabbit},
                                               {"RabbitLevel4", 4, kRabbit},
                                               {"RabbitLevel6", 6, kRabbit},
                                               {"RabbitLevel7", 7, kRabbit}}};
constexpr std::array<SelectionKey, 4> kLevel6{{{"Staglevel1", 1, kStag},
                                               {"Staglevel6", 6, kStag},
                                               {"Wolflevel5", 5, kWolf},
                                               {"Wolflevel7", 7, kWolf}}};

// Repeats the keys of the scene tables, so a key added or renamed there must be changed here too.
// Spelling is uneven: the rabbit keys have a capital L in Level, the others a small one.
constexpr std::array<std::string_view, 48> kAllKeys{
    "Staglevel1",   "Staglevel2",   "Staglevel3",   "Staglevel4",   "Staglevel5",   "Staglevel6",   "Staglevel7",
    "Staglevel8",   "RabbitLevel1", "RabbitLevel2", "RabbitLevel3", "RabbitLevel4", "RabbitLevel5", "RabbitLevel6",
    "RabbitLevel7", "RabbitLevel8", "Wolflevel1",   "Wolflevel2",   "Wolflevel3",   "Wolflevel4",   "Wolflevel5",
    "Wolflevel6",   "Wolflevel7",   "Wolflevel8",   "Boarlevel1",   "Boarlevel2",   "Boarlevel3",   "Boarlevel4",
    "Boarlevel5",   "Boarlevel6",   "Boarlevel7",   "Boarlevel8",   "Eaglelevel1",  "Eaglelevel2",  "Eaglelevel3",
    "Eaglelevel4",  "Eaglelevel5",  "Eaglelevel6",  "Eaglelevel7",  "Eaglelevel8",  "Ducklevel1",   "Ducklevel2",
    "Ducklevel3",   "Ducklevel4",   "Ducklevel5",   "Ducklevel6",   "Ducklevel7",   "Ducklevel8"};

}  // namespace

// Scene names match exactly. The spans point at constants that live for the whole run, so callers
// may keep them.
std::span<const SelectionKey> SelectionKeysOfScene(std::string_view scene) {
  if (scene == "Level1") return kLevel1;
  if (scene == "Level2") return kLevel2;
  if (scene == "Level3") return kLevel3;
  if (scene == "Level4") return kLevel4;
  if (scene == "Level5") return kLevel5;
  if (scene == "Level6") return kLevel6;
  return {};
}

int UnlockAfterWin(std::string_view scene) {
  int raised = 0;
  for (const SelectionKey& k : SelectionKeysOfScene(scene)) {
    // Only the value 1 counts as selected; any other value skips the key.
    if (engine::PrefsStore::GetInt(k.key) != 1) continue;
    // Winning level 3 with completion 3 writes 4; with completion 5 it writes nothing, so
    // replaying an old level loses no progress. The value is read afresh for each key: with
    // Wolflevel3 and Wolflevel4 both at 1 and completion 3, it goes to 4, then to 5, and both
    // writes are counted.
    if (engine::PrefsStore::GetInt(k.completion) <= k.level) {
      engine::PrefsStore::SetInt(k.completion, k.level + 1);
      ++raised;
    }
  }
  return raised;
}

// Completion 0 gives 3 and completion 4 gives 4, so the first win that opens a further level is
// that of level 3. After level 8 the result is 9, one above the last level.
int OpenLevels(int completionValue) { return std::max(3, completionValue); }

bool IsLevelOpen(int level, int completionValue) { return level == 1 || level <= OpenLevels(completionValue); }

void EnsureRifleDefault() {
  // A nonzero choice is kept, so repeated calls change nothing.
  if (engine::PrefsStore::GetInt("Gun") == 0) engine::PrefsStore::SetInt("Gun", 1);
}

std::span<const std::string_view> AllAnimalSelectionKeys() { return kAllKeys; }

}  // namespace frame
