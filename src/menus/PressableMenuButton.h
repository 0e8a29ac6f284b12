// The shared behaviour of the pressable menu buttons: a screen-space textured element that shows
// its hover texture under the pointer and acts when pressed, clicking when "soundfx" is 1.
// Hooks: Start, OnPointerEnter, OnPointerExit, OnPointerDown.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/render/Texture.h"

class PressableMenuButton : public engine::Component {
 public:
  const engine::Texture* normalTexture = nullptr;
  const engine::Texture* hoverTexture = nullptr;
  const engine::AudioClip* btnClick = nullptr;

  void Start() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown() override;

 protected:
  virtual void Act() = 0;

 private:
  void Show(const engine::Texture* texture);
};
