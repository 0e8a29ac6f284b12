/*
 * Builds the quick level menu from two objects: one tagged as the main camera that carries the
 * audio listener, and one whose levelselect component receives its frame size, pictures and styles
 * from the QuickLevels skin.
 */
#include <string>

#include "content/ScreenSkins.h"
#include "menus/levelselect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "scenes/MenuScenes.h"

using namespace engine;

namespace scenes {

void BuildQuickLevels() {
  namespace sk = content;
  constexpr auto skin = sk::ScreenSkin::QuickLevels;
  GameObject& camera = GameObject::Create("Main Camera");
  camera.setTag("MainCamera");
  camera.AddComponent<AudioListener>();

  auto& menu = GameObject::Create("levelselect").AddComponent<levelselect>();
  // The frame the other menus use.
  menu.originalWidth = 1024;
  menu.originalHeight = 768;
  // The menu keeps addresses, not copies, so the skin's textures and styles must outlive it.
  menu.bg = &sk::SkinTexture(skin, "bg");
  // Pictures go in by rising number, so level n is found at index n - 1.
  for (int n = 1; n <= 8; ++n) menu.level.push_back(&sk::SkinTexture(skin, "level" + std::to_string(n)));
  menu.locked = &sk::SkinTexture(skin, "locked");
  menu.SelectLevelStyle = &sk::SkinStyle(skin, "SelectLevelStyle");
  menu.homestyle = &sk::SkinStyle(skin, "homestyle");
  menu.NextButton = &sk::SkinStyle(skin, "NextButton");
  menu.PrevButton = &sk::SkinStyle(skin, "PrevButton");
}

}  // namespace scenes
