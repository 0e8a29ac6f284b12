// The bear that runs straight at the player: it wanders between the tagged points until the player
// has fired and is within 50, then runs at him and bites (0.8 health a frame) within 5. Killed by
// the name check with the full death reaction. Hooks: Start, Update.
#pragma once

#include <string>
#include <vector>

#include "animals/TagWander.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class BearEnemy1 : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;  // scene: the animated transform
  float Speed = 3;
  float runspeed = 3;
  std::vector<const engine::AudioClip*> footstepSound;  // declared; not played
  int timethink = 0;
  animals::TagWander wander;
  std::string objname;
  bool animstatus = true;
  bool death = false;
  engine::Ref<engine::Transform> myplayer;  // scene: the player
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
