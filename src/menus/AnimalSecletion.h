// The animal selection screen: pages through the six quarries of the per-animal ladders, shown as
// models on a stage that the orbiting camera circles, stores the chosen one under
// "SelectedAnimal" and loads the level screens.
// Hooks: Awake, Start, OnGUI.
#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"

class AnimalSecletion : public engine::Component {
 public:
  AnimalSecletion();

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;

  int counter = 0;
  std::map<int, std::string> mappingTags;

  // Supplied by the scene: the display objects, index 0 to 5.
  engine::Ref<engine::GameObject> stag, rabbit, wolf, boar, eagle, duck;
  const engine::Texture* bg = nullptr;
  const engine::GuiStyle* huntbtn = nullptr;
  const engine::GuiStyle* RightArrowStyle = nullptr;
  const engine::GuiStyle* LeftArrowStyle = nullptr;
  const engine::GuiStyle* backbutton = nullptr;
  const engine::AudioClip* btnClick = nullptr;

  void Awake() override;
  void Start() override;
  void OnGUI() override;

  engine::Routine waitforsound();

 private:
  void Click();
  void AimCamera();
  void ShowOnly(int index);
};
