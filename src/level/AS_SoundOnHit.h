// The short-lived object that plays one impact sound at a strike point, its pitch following the
// time scale so the strike slows with the action camera. Adding it adds an audio source.
// Hooks: Awake (the required source), Start (plays once), Update (pitch).
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class AS_SoundOnHit : public engine::Component {
 public:
  std::vector<const engine::AudioClip*> Sounds;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnRespawn() override { audiosource = nullptr; }

 private:
  engine::AudioSource* audiosource = nullptr;
};
