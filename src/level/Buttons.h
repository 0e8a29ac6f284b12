// A touch button on a screen element that forwards its touches to the gun handler of its own
// object by message name: "Fire" sends "Shoot", "Zoom" sends "Zoom".
// Hooks: Start, Update.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/render/Texture.h"

class GunHanddle;

class Buttons : public engine::Component {
 public:
  std::array<const engine::Texture*, 2> btn_Textures{};  // normal, pressed
  engine::Ref<engine::ScreenTexture> btn_GUITexture;     // the touch target
  std::string btn_Name;
  GunHanddle* action = nullptr;

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};
