// The main menu screen: the sliding logo and buttons, the free-coins button, the exit dialogue on
// the back key, and the first values of the sound settings.
// Hooks: Awake, Start, Update, OnGUI.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

class MenuScript : public engine::Component {
 public:
  static bool gamestart;

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  float logoanimation = -300;
  float Buttonplay = 0;
  float Buttonrate = 0;
  float Buttonmore = 0;
  bool btnratestate = false;
  bool btnmorestate = false;
  bool exitdialogue = false;
  bool showcoinfree = true;

  // Supplied by the scene.
  const engine::AudioClip* btnaudio = nullptr;
  const engine::GuiStyle* playstyle = nullptr;
  const engine::GuiStyle* ratestyle = nullptr;
  const engine::GuiStyle* morestyle = nullptr;
  const engine::GuiStyle* freecoins = nullptr;
  const engine::GuiStyle* yesstyle = nullptr;
  const engine::GuiStyle* nostyle = nullptr;
  const engine::Texture* logo = nullptr;
  const engine::Texture* exitbg = nullptr;
  std::string exitStoreAddress;
  std::string ratingAddress;
  std::string developerAddress;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  engine::Routine showfreecoinsbutton();
  engine::Routine waitforlevelsound();

  static void ResetStatics();
  static void RegisterStatics();

 private:
  void Click();
};
