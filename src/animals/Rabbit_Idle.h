// A rabbit sitting where the scene put it, grazing ("idle1", faded in afresh each frame) until it
// is struck; it is not held on the ground. Hooks: Start, Update.
#pragma once

#include <string>

#include "animals/StandingGrazer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class Rabbit_Idle : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;    // scene: the animated transform
  engine::Ref<engine::GameObject> player;   // not read
  std::string objname;
  bool animstatus = true;
  bool death = false;
  const engine::AudioClip* deathsound = nullptr;

  void Start() override;
  void Update() override;

 private:
  animals::StandingGrazer grazer_;
};
