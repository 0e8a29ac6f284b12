// A boar standing where the scene put it, grazing ("idle1") until it is struck.
// Hooks: Start, Update.
#pragma once

#include <string>

#include "animals/StandingGrazer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class BoarController_Idle : public engine::Component {
 public:
  engine::Ref<engine::Transform> myTransform;  // its own transform, from its first frame
  engine::Ref<engine::Transform> player;       // not read
  std::string transformname;
  bool death = false;
  bool animstate = true;
  const engine::AudioClip* deathsound = nullptr;

  void Start() override;
  void Update() override;

 private:
  animals::StandingGrazer grazer_;
};
