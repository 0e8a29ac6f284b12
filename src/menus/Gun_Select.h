// The gun shop: one of the seven rifles at a time with its name, four figures and its model
// turning on display; paging, buying with coins, equipping an owned rifle (stored under "Gun"),
// the cash notice, and a rewarded video that pays 185 coins.
// Hooks: Start, OnGUI.
#pragma once

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

class Gun_Select : public engine::Component {
 public:
  static constexpr int kVideoReward = 185;

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scalegui;

  // Supplied by the scene: the models on display, entry N - 1 for rifle N (Gun1 ... Gun8; the
  // eighth is never shown).
  std::array<engine::Ref<engine::GameObject>, 8> GunModels;
  const engine::GuiStyle* nextbtn = nullptr;
  const engine::GuiStyle* previousbtn = nullptr;
  const engine::GuiStyle* backbtn = nullptr;
  const engine::GuiStyle* cashstyle = nullptr;
  const engine::GuiStyle* lblstyle = nullptr;
  const engine::GuiStyle* Descriptionstyle = nullptr;
  const engine::GuiStyle* DescriptionTextstyle = nullptr;
  const engine::GuiStyle* equipStyle = nullptr;
  const engine::GuiStyle* equipedStyle = nullptr;
  const engine::GuiStyle* buyStyle1 = nullptr;
  const engine::GuiStyle* adsReward = nullptr;
  const engine::GuiStyle* get1000coins = nullptr;
  const engine::GuiStyle* get5000coins = nullptr;
  const engine::GuiStyle* get10000coins = nullptr;
  const engine::GuiStyle* inappstyle = nullptr;
  const engine::GuiStyle* closestyle = nullptr;
  const engine::Texture* labelBG = nullptr;
  const engine::Texture* DescriptionBG = nullptr;
  const engine::Texture* inappbox = nullptr;
  const engine::AudioClip* weaponEquipSound = nullptr;
  const engine::AudioClip* buttonSound = nullptr;
  const engine::GuiStyle* priceStyle = nullptr;

  int no = 1;
  int cash = 0;
  int money = 0;
  bool coinbox = false;

  void Start() override;
  void OnGUI() override;

  engine::Routine waitforMenu();
  // The rewarded video's pay-out: 185 coins onto the balance.
  void RewardVideo();

 private:
  void Play(const engine::AudioClip* clip);
  void ShowModel(int number);
  void DrawShopBody(float W, float H);
};
