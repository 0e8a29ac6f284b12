// A wolf standing where the scene put it, its scene's own clip running, until it is struck.
// Its chase fields are kept as the scene knows them; none of them is read. Hooks: Start, Update.
#pragma once

#include <string>

#include "animals/StandingGrazer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class Wolf_Idle : public engine::Component {
 public:
  float waittime = 4;
  float runSpeed = 3;
  float rotationSpeed = 3;
  engine::Ref<engine::Transform> myTransform;  // scene: the animated transform
  engine::Ref<engine::Transform> player;
  float distance = 0;
  float attacknumber = 1;
  std::string transformname;
  bool bulletfire = false;
  bool death = false;
  bool animstate = true;
  bool attackmode = false;
  const engine::AudioClip* deathsound = nullptr;

  void Start() override;
  void Update() override;

 private:
  animals::StandingGrazer grazer_;
};
