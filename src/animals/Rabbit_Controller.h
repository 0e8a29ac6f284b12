// The running rabbit: it runs between the tagged points for ever, never minding the player or
// the shots, until it is struck. Hooks: Start, Update.
#pragma once

#include <string>
#include <vector>

#include "animals/TagWander.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class Rabbit_Controller : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;  // scene: the animated transform
  float Speed = 3;
  float runspeed = 3;
  std::vector<const engine::AudioClip*> footstepSound;
  int timethink = 0;
  animals::TagWander wander;
  std::string objname;
  bool animstatus = true;
  bool death = false;
  engine::Ref<engine::Transform> myplayer;
  float distance = 0;
  int attackpoint1 = 0, attackpoint = 0;
  bool runattack1 = true, runattack2 = false;
  engine::Vector3 attackposition;
  int point = 0;
  engine::Vector3 desiredPos, originalPos;
  const engine::AudioClip* deathsound = nullptr;

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};
