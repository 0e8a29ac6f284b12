// The player's aim and fire input in a level: a drag on the left half aims, a finger on the fire
// element shoots (every frame it rests there), the zoom button toggles the scope and steps it.
// Hooks: Awake, Start, Update, OnGUI.
#pragma once

#include <array>

#include "level/TouchScreenVal.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/render/Texture.h"

class FPSController;
class GunHanddle;

class FPSInputController : public engine::Component {
 public:
  static bool firestatus;   // a shot has been fired since the level started
  static int firecount;     // shots that struck something without a hit receiver
  static float movingTime;  // touch-moved events over the whole run, never cleared

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  GunHanddle* gunHanddle = nullptr;  // found on the same object
  FPSController* FPSmotor = nullptr;
  TouchScreenVal touchMove;
  TouchScreenVal touchAim;
  TouchScreenVal touchShoot;
  TouchScreenVal touchZoom;

  // Supplied by the scene.
  engine::Ref<engine::ScreenTexture> btn_GUITexture;       // the fire button's touch target
  std::array<const engine::Texture*, 2> btn_Textures{};    // normal, pressed
  const engine::GuiStyle* zoomButton = nullptr;
  const engine::GuiStyle* shootstyle = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void ResetStatics();
  static void RegisterStatics();

 private:
  void ShowTexture(int index);
};
