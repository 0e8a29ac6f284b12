// The rules that tie the progress keys together: which selection keys belong to which hunt scene,
// the unlocking of a ladder's next level after a won hunt, and which levels a ladder shows open.
#pragma once

#include <span>
#include <string_view>

namespace frame {

struct SelectionKey {
  std::string_view key;         // e.g. "Wolflevel3"
  int level;                    // N, 1 to 8
  std::string_view completion;  // the animal's completion key, e.g. "WolfLevelCompleted"
};

// The per-animal selection keys that choose `scene` ("Level1" to "Level6"); empty for other scenes.
std::span<const SelectionKey> SelectionKeysOfScene(std::string_view scene);

// After a won hunt in `scene`: for each of its keys holding 1 whose completion key holds at most N,
// writes N + 1. Keys never decrease. Returns how many completion keys were raised.
int UnlockAfterWin(std::string_view scene);

// Levels 1 to 3 are always open; level n is open when n <= max(3, completion).
int OpenLevels(int completionValue);
bool IsLevelOpen(int level, int completionValue);

// Rifle default: "Gun" reading 0 becomes 1, so the rifles and bullets always find a rifle 1 to 7.
void EnsureRifleDefault();

// The 48 per-animal selection keys, in ladder order (stag, rabbit, wolf, boar, eagle, duck).
std::span<const std::string_view> AllAnimalSelectionKeys();

}  // namespace frame
