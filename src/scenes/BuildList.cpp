#include "scenes/BuildList.h"

#include "ads/GoogleMobileAdsDemoScript.h"
#include "animals/BulletHit.h"
#include "animals/DuckFly.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "level/PlayerHealth.h"
#include "level/AS_ActionCamera.h"
#include "level/CareerProgress.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "menus/LoadingImage.h"
#include "menus/MenuScript.h"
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

void RegisterGameStatics() {
  MenuScript::RegisterStatics();
  LoadingImage::RegisterStatics();
  GUI_Controller::RegisterStatics();
  level::CareerPlay::RegisterStatics();
  DragonCounter::RegisterStatics();
  Coins::RegisterStatics();
  GUI_Score::RegisterStatics();
  FPSInputController::RegisterStatics();
  PlayerHealth::RegisterStatics();
  Hit_Body::RegisterStatics();
  Hit_Head::RegisterStatics();
  BulletHit::RegisterStatics();
  DuckFly::RegisterStatics();
  AS_ActionCamera::RegisterStatics();
  GoogleMobileAdsDemoScript::RegisterStatics();
  Showcase::RegisterStatics();
}

void InstallGame(engine::Engine& engine) {
  engine.SetBuildList(BuildList());
  RegisterGameStatics();
}

}  // namespace scenes
