// The hunt scenes "Level1" to "Level6", "Level8" and "Level9": land, look, scenery, stands, the
// player's rig and the HUD. The level set-ups and the animals go in before the rig.
#pragma once

#include <string_view>

#include "scenes/LevelPlaces.h"

namespace scenes {

// Builds the named hunt scene into the scene being loaded; an unknown name logs and builds nothing.
void BuildLevelScene(std::string_view scene);
// Builds a hunting ground from its description. One without a stand puts the player on the
// ground in its middle, with a log line.
void BuildLevelScene(const LevelPlace& place);

inline void BuildLevel1() { BuildLevelScene("Level1"); }
inline void BuildLevel2() { BuildLevelScene("Level2"); }
inline void BuildLevel3() { BuildLevelScene("Level3"); }
inline void BuildLevel4() { BuildLevelScene("Level4"); }
inline void BuildLevel5() { BuildLevelScene("Level5"); }
inline void BuildLevel6() { BuildLevelScene("Level6"); }
inline void BuildLevel8() { BuildLevelScene("Level8"); }
inline void BuildLevel9() { BuildLevelScene("Level9"); }

}  // namespace scenes
