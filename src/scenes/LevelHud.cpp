/*
 * Assembles a level's HUD as two root objects: one carries the controller with its skin and
 * sounds, the other the counters. The controller gets its styles, textures and clips as addresses
 * of shared content looked up by name, so that content has to outlive the scene. The warning
 * object is made before the controller, because the controller is handed a pointer to it.
 */
#include "scenes/LevelHud.h"

#include "level/PlayerHealth.h"
#include "content/HudSkin.h"
#include "content/Sounds.h"
#include "level/Coins.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "level/GUI_Score.h"
#include "level/LoopWhileActive.h"
#include "menus/MenuScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace scenes {

void AddLevelHud() {
  namespace skin = content::HudSkin;

  GameObject& hudObject = GameObject::Create("HUD");
  hudObject.AddComponent<AudioSource>();

  // Switched on by the HUD for the last seconds of the countdown; it ticks for as long as it is on.
  GameObject& warning = GameObject::Create("timeraudio", &hudObject.transform());
  auto& tick = warning.AddComponent<AudioSource>();
  tick.clip = &content::Sound("timerwarning");
  tick.loop = true;
  warning.AddComponent<level::LoopWhileActive>();
  // Switched off last, once the clip, the loop flag and the helper are in place, so the level
  // opens without ticking.
  warning.SetActive(false);

  auto& hud = hudObject.AddComponent<GUI_Controller>();
  hud.btnaudio = &content::Sound("btnaudio");
  hud.completesound = &content::Sound("completesound");
  hud.failedsound = &content::Sound("failedsound");
  hud.timeraudio = &warning;
  hud.upgradebtn = &skin::Style("upgradebtn");
  hud.rewardstyle = &skin::Style("rewardstyle");
  hud.pausebtn = &skin::Style("pausebtn");
  hud.homestyle = &skin::Style("homestyle");
  // Captures nothing and only writes a static, so it stays valid whatever happens to the objects
  // of this scene.
  hud.leavingForMenu = [] { MenuScript::gamestart = false; };
  hud.resumestyle = &skin::Style("resumestyle");
  hud.retrystyle = &skin::Style("retrystyle");
  hud.nextstyle = &skin::Style("nextstyle");
  hud.startstyle = &skin::Style("startstyle");
  hud.textstyle = &skin::Style("textstyle");
  hud.Timerstyle = &skin::Style("Timerstyle");
  hud.countstyle = &skin::Style("countstyle");
  hud.gameoverTexture = &skin::Texture("gameoverTexture");
  hud.pausedTexture = &skin::Texture("pausedTexture");
  hud.completedtext = &skin::Texture("completedtext");
  hud.failedtext = &skin::Texture("failedtext");
  hud.counterbg = &skin::Texture("counterbg");
  hud.healthbg = &skin::Texture("healthbg");
  hud.Startbg = &skin::Texture("Startbg");
  hud.upgradeweapongtexture = &skin::Texture("upgradeweapongtexture");

  GameObject& counters = GameObject::Create("Counters");
  counters.AddComponent<DragonCounter>();
  counters.AddComponent<Coins>();
  counters.AddComponent<GUI_Score>();

  // Every level starts at full health, and fails when it runs out.
  PlayerHealth::playerhealth = 100;
  // Health is a static and would carry over from the level before, so it is set ahead of adding
  // the component that works with it.
  counters.AddComponent<PlayerHealth>();
}

}  // namespace scenes
