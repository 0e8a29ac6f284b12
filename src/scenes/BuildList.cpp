#include "scenes/BuildList.h"

#include "platform/core/FrameLoop.h"
#include "scenes/GameStatics.h"
#include "scenes/LevelScenes.h"
#include "scenes/MenuScenes.h"
#include "scenes/NewmenuScene.h"
#include "scenes/ShowcaseScene.h"

namespace scenes {

std::vector<engine::SceneEntry> BuildList() {
  // Positions are part of the scene data: 0 is the first scene, 1 to 8 the hunt scenes (the quick
  // level menu loads them by position), the menu screens after them.
  return {
      {"Newmenu", BuildNewmenu},
      {"Level1", BuildLevel1},
      {"Level2", BuildLevel2},
      {"Level3", BuildLevel3},
      {"Level4", BuildLevel4},
      {"Level5", BuildLevel5},
      {"Level6", BuildLevel6},
      {"Level8", BuildLevel8},
      {"Level9", BuildLevel9},
      {"AnimalSelection", BuildAnimalSelection},
      {"LevelSelection", BuildLevelSelection},
      {"GunSelection", BuildGunSelection},
      {"CareerSelection", BuildCareerSelection},
      {"QuickLevels", BuildQuickLevels},
      // The quick level menu's home button loads "Menu": it is the main menu under that name.
      {"Menu", BuildNewmenu},
      // The renderer's proving ground, after every scene of the game.
      {"Showcase", BuildShowcase},
  };
}

void InstallGame(engine::FrameLoop& loop) {
  loop.SetBuildList(BuildList());
  RegisterGameStatics();
}

}  // namespace scenes
