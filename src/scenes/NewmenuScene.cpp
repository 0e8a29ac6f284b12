#include "scenes/NewmenuScene.h"

#include "ads/AdManagerObject.h"
#include "content/MenuSkin.h"
#include "content/Sounds.h"
#include "menus/LoadingImage.h"
#include "menus/MenuButtons.h"
#include "menus/MenuScript.h"
#include "menus/MenuSounds.h"
#include "menus/StoreAddresses.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/gui/ScreenTexture.h"
#include "scenes/MenuBirds.h"
#include "scenes/ScreenPlacement.h"

using namespace engine;

namespace scenes {

namespace {

template <class Button>
Button& AddPressable(std::string name, std::string_view art, const Rect& where) {
  GameObject& obj = GameObject::Create(std::move(name));
  PlaceOnScreen(obj, where, 1);
  auto& element = obj.AddComponent<ScreenTexture>();
  element.texture = &content::MenuSkin::Texture(std::string(art) + "_normal");
  obj.AddComponent<AudioSource>();
  auto& button = obj.AddComponent<Button>();
  button.normalTexture = &content::MenuSkin::Texture(std::string(art) + "_normal");
  button.hoverTexture = &content::MenuSkin::Texture(std::string(art) + "_hover");
  button.btnClick = &content::Sound("btnClick");
  return button;
}

}  // namespace

void BuildNewmenu() {
  namespace skin = content::MenuSkin;
  const menus::StoreAddresses addresses = menus::StoreAddresses::FromSettings();

  GameObject& camera = GameObject::Create("Main Camera");
  camera.setTag("MainCamera");
  camera.AddComponent<AudioListener>();

  GameObject& backdrop = GameObject::Create("Background");
  PlaceOnScreen(backdrop, Rect(0, 0, 1024, 768), 0);
  backdrop.AddComponent<ScreenTexture>().texture = &skin::Texture("menubackground");

  BuildMenuBirds();

  GameObject& menu = GameObject::Create("MenuScript");
  menu.AddComponent<AudioSource>();
  auto& screen = menu.AddComponent<MenuScript>();
  screen.btnaudio = &content::Sound("btnaudio");
  screen.playstyle = &skin::Style("playstyle");
  screen.ratestyle = &skin::Style("ratestyle");
  screen.morestyle = &skin::Style("morestyle");
  screen.freecoins = &skin::Style("freecoins");
  screen.yesstyle = &skin::Style("yesstyle");
  screen.nostyle = &skin::Style("nostyle");
  screen.logo = &skin::Texture("logo");
  screen.exitbg = &skin::Texture("exitbg");
  screen.exitStoreAddress = addresses.exitDialogueStore;
  screen.ratingAddress = addresses.rating;
  screen.developerAddress = addresses.developer;

  // The pressable set: the way to the animal selection, the gun shop and the career ladder, on
  // the left, clear of the logo, the sliding buttons and the free-coins button. The sliding set
  // already rates and shows more games, so the pressable rate and more buttons stay out: every
  // button is on the screen once. They end left of the exit panel, which leaves them live.
  AddPressable<PlayButton>("PlayButton", "playbutton", Rect(10, 330, 220, 100));
  AddPressable<WeaponButton>("WeaponButton", "weaponbutton", Rect(8, 446, 110, 110));
  AddPressable<CareerButton>("CareerButton", "careerbutton", Rect(120, 446, 110, 110));
  AddPressable<SettingButton>("SettingButton", "settingbutton", Rect(914, 10, 100, 100));

  GameObject& loading = GameObject::Create("LoadingImage");
  PlaceOnScreen(loading, Rect(0, 0, 1024, 768), 10);
  loading.AddComponent<ScreenTexture>().texture = &skin::Texture("loadingimage");
  loading.AddComponent<LoadingImage>();

  GameObject& water = GameObject::Create("WaterSound");
  auto& waterSource = water.AddComponent<AudioSource>();
  waterSource.clip = &content::Sound("water");
  waterSource.loop = true;
  waterSource.volume = 0.5f;
  waterSource.playOnAwake = true;
  water.AddComponent<waterSound>().source = &waterSource;

  GameObject& music = GameObject::Create("BackgroundMusic");
  auto& musicSource = music.AddComponent<AudioSource>();
  musicSource.clip = &content::Sound("bgmusic");
  musicSource.loop = true;
  musicSource.volume = 0.6f;
  // The one-shot is the opening flourish that plays over the loop's first bars.
  music.AddComponent<bgmusic>().bgmusicaud = &content::Sound("bgmusic_intro");

  GameObject::Create("MobileButtons").AddComponent<mobilebuttons>();

  // The advertisement manager lives from the first scene on; later copies remove themselves.
  ads::CreateAdManagerObject();
}

}  // namespace scenes
