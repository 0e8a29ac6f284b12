// The quick level menu: eight level buttons on two pages, opened as far as the career progress
// allows; a button loads the hunt scene at that position of the build list. The back key quits.
// Hooks: Start, Update, OnGUI.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

class levelselect : public engine::Component {
 public:
  // Supplied by the scene, frame size included: there is no default frame.
  float originalWidth = 0;
  float originalHeight = 0;
  engine::Vector3 scale;
  int levels = 0;
  const engine::Texture* bg = nullptr;
  std::vector<const engine::Texture*> level;  // entry L - 1: the face of level L's button
  const engine::Texture* locked = nullptr;
  const engine::GuiStyle* SelectLevelStyle = nullptr;
  const engine::GuiStyle* homestyle = nullptr;
  const engine::GuiStyle* NextButton = nullptr;
  const engine::GuiStyle* PrevButton = nullptr;  // never drawn
  int no = 1;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  bool warnedFrame_ = false;
};
