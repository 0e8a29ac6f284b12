/*
 * Builds the menu scene in which a level is picked for one of six animals. A template makes and
 * skins one screen object per animal, and the chooser, created before them, receives a pointer to
 * each. The camera object carries the audio listener through which the screens' sources are heard.
 */
#include <string>

#include "ads/AdManagerObject.h"
#include "content/ScreenSkins.h"
#include "content/Sounds.h"
#include "menus/AnimalLevelSelection.h"
#include "menus/LevelsChoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "scenes/MenuScenes.h"

using namespace engine;

namespace scenes {

namespace {

// Works for a screen class that has these fields and a ladder() whose animal name completes the
// texture keys, so each animal needs its own "map1_" and "labelBG_" entries; the other skin items
// are shared.
template <class Screen>
GameObject& AddLadder(const char* objectName) {
  namespace sk = content;
  constexpr auto skin = sk::ScreenSkin::LevelSelection;
  GameObject& obj = GameObject::Create(objectName);
  obj.AddComponent<AudioSource>();
  auto& screen = obj.AddComponent<Screen>();
  const std::string animal(screen.ladder().animal);
  screen.btnaudio = &content::Sound("btnaudio");
  screen.map1 = &sk::SkinTexture(skin, "map1_" + animal);
  screen.labelBG = &sk::SkinTexture(skin, "labelBG_" + animal);
  screen.cashbg = &sk::SkinTexture(skin, "cashbg");
  screen.cashtexture = &sk::SkinTexture(skin, "cashtexture");
  screen.menustyle = &sk::SkinStyle(skin, "menustyle");
  screen.coinstyle = &sk::SkinStyle(skin, "coinstyle");
  // Style names count from 1 and the array from 0: "levelstyle1" goes to index 0 and "levelstyle8"
  // to index 7.
  for (int n = 1; n <= 8; ++n) screen.levelstyle[std::size_t(n - 1)] = &sk::SkinStyle(skin, "levelstyle" + std::to_string(n));
  screen.lockedstyle = &sk::SkinStyle(skin, "lockedstyle");
  return obj;
}

}  // namespace

void BuildLevelSelection() {
  GameObject& camera = GameObject::Create("Main Camera");
  camera.setTag("MainCamera");
  camera.AddComponent<AudioListener>();

  auto& choice = GameObject::Create("LevelsChoice").AddComponent<LevelsChoice>();
  choice.staglevel = &AddLadder<StagLevelSelection>("StagLevelSelection");
  choice.rabbitlevel = &AddLadder<RabbitLevelSelection>("RabbitLevelSelection");
  choice.wolflevel = &AddLadder<WolfLevelSelection>("WolfLevelSelection");
  choice.boarlevel = &AddLadder<BoarLevelSelection>("BoarLevelSelection");
  choice.eaglelevel = &AddLadder<EagleLevelSelection>("EagleLevelSelection");
  choice.ducklevel = &AddLadder<DuckLevelSelection>("DuckLevelSelection");

  ads::CreateAdManagerObject();
}

}  // namespace scenes
