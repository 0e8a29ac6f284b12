// The menu's sound components: the water ambience switched by "FX", the background music player
// driven by "Music", and the switch that turns on multi-touch input.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// Hooks: Start.
class waterSound : public engine::Component {
 public:
  engine::AudioSource* source = nullptr;
  void Start() override;
};

// Hooks: Update.
class bgmusic : public engine::Component {
 public:
  const engine::AudioClip* bgmusicaud = nullptr;
  void Update() override;

 private:
  bool warnedNoClip_ = false;
};

// Hooks: Start.
class mobilebuttons : public engine::Component {
 public:
  void Start() override;
};
