// A small falling object (a shell case) that clinks and puffs each time it lands or bounces, its
// clink slowing with the action camera's slow motion; under water it lands quietly. Adding it adds an audio source.
// Hooks: Awake (the required source), Start, Update (pitch), OnCollisionEnter.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ShellDrop : public engine::Component {
 public:
  engine::Prefab ParticleHit;                    // scene: the puff on landing
  std::vector<const engine::AudioClip*> Sounds;  // scene: the clinks
  // scene: layers of surfaces (water) that a case lands beneath unheard and without a puff
  int QuietUnderLayers = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::AudioSource* audiosource = nullptr;
};
