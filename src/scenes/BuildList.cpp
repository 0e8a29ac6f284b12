#include "scenes/BuildList.h"

#include "menus/LoadingImage.h"
#include "menus/MenuScript.h"
#include "scenes/NewmenuScene.h"

namespace scenes {

std::vector<engine::SceneEntry> BuildList() {
  // Positions are part of the scene data: 0 is the first scene, 1 to 8 the hunt scenes.
  return {
      {"Newmenu", BuildNewmenu},
  };
}

void RegisterGameStatics() {
  MenuScript::RegisterStatics();
  LoadingImage::RegisterStatics();
}

void InstallGame(engine::Engine& engine) {
  engine.SetBuildList(BuildList());
  RegisterGameStatics();
}

}  // namespace scenes
