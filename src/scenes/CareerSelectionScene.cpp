/*
 * Assembles the career screen: a tagged camera object that carries the audio listener, then one
 * object holding an audio source and the `SelectLevelScript` ladder. The ladder's styles and
 * textures are looked up by name in the career skin, while its click sound and mission times come
 * from outside it. The ad manager object is created last, once the ladder is filled in.
 */
#include <string>

#include "ads/AdManagerObject.h"
#include "content/ScreenSkins.h"
#include "content/Sounds.h"
#include "menus/SelectLevelScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "scenes/MenuScenes.h"

using namespace engine;

namespace scenes {

namespace {

// Seconds each mission allows, the ladder's time allowance (entry N - 1 for mission N): more for
// more animals, more at night and in the snow.
const int kLevelTime[25] = {60, 60, 70, 70, 90, 70, 90, 60, 80, 80, 70, 90, 90, 120, 110,
                            80, 80, 130, 130, 100, 110, 110, 150, 150, 150};

}  // namespace

void BuildCareerSelection() {
  namespace sk = content;
  constexpr auto skin = sk::ScreenSkin::Career;

  // This object gets the tag and the listener but no `Camera` component, and no menu stage is
  // built for this screen.
  GameObject& camera = GameObject::Create("Main Camera");
  camera.setTag("MainCamera");
  camera.AddComponent<AudioListener>();

  GameObject& obj = GameObject::Create("SelectLevelScript");
  obj.AddComponent<AudioSource>();
  auto& ladder = obj.AddComponent<SelectLevelScript>();
  ladder.btnaudio = &content::Sound("btnaudio");
  // Hands out an address rather than a copy, so the skin's styles must outlive the ladder.
  auto style = [&](const char* name) { return &sk::SkinStyle(skin, name); };
  ladder.closestyle = style("closestyle");
  ladder.menustyle = style("menustyle");
  ladder.inappstyle = style("inappstyle");
  ladder.warningstyle = style("warningstyle");
  ladder.Labelstyle = style("Labelstyle");
  ladder.playstyle = style("playstyle");
  ladder.buytyle = style("buytyle");
  ladder.headlinestyle = style("headlinestyle");
  ladder.coinstyle = style("coinstyle");
  ladder.rewardstyle = style("rewardstyle");
  ladder.get400coins = style("get400coins");
  ladder.get800coins = style("get800coins");
  ladder.get1200coins = style("get1200coins");
  // Names count from 1 and slots from 0: "levelstyle1" fills slot 0, "levelstyle25" slot 24.
  for (int n = 1; n <= 25; ++n) ladder.levelstyle[std::size_t(n - 1)] = &sk::SkinStyle(skin, "levelstyle" + std::to_string(n));
  // Mission 14, for example, has entry 13: 120 seconds.
  ladder.LevelTime.assign(std::begin(kLevelTime), std::end(kLevelTime));
  ladder.map1 = &sk::SkinTexture(skin, "map1");
  ladder.map2 = &sk::SkinTexture(skin, "map2");
  ladder.map3 = &sk::SkinTexture(skin, "map3");
  ladder.map4 = &sk::SkinTexture(skin, "map4");
  ladder.lvldestex = &sk::SkinTexture(skin, "lvldestex");
  ladder.warningpopup = &sk::SkinTexture(skin, "warningpopup");
  ladder.warning = ladder.warningpopup;  // declared by the screen, never drawn
  ladder.success = &sk::SkinTexture(skin, "success");
  ladder.inappbox = &sk::SkinTexture(skin, "inappbox");

  ads::CreateAdManagerObject();
}

}  // namespace scenes
