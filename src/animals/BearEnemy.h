// The charging bear: wanders between the tagged points until the player has fired and is within
// 80, then charges by a random attack point ("Attack1" to "Attack3") and "Attack5" at the player.
// Two seconds into its bite the hunt freezes, unless it was shot dead meanwhile; its own death is
// silent and counted nowhere. Hooks: Start, Update, LateUpdate (the bite's wait), OnDisable.
#pragma once

#include <string>
#include <vector>

#include "animals/RepeatedWait.h"
#include "animals/TagWander.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class BearEnemy : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;  // scene: the animated transform (animation and collider)
  float Speed = 3;
  std::vector<const engine::AudioClip*> footstepSound;  // declared; not played
  int timethink = 0;
  animals::TagWander wander;  // targetPosition, player, path, way1 to way3
  std::string objname;
  bool animstatus = true;
  bool death = false;
  engine::Ref<engine::Transform> myplayer;  // scene: the player
  float distance = 0;
  bool playertarget = false;
  int attackpoint1 = 0;
  int attackpoint = 0;
  bool runattack1 = true;
  bool runattack2 = false;
  engine::Vector3 attackposition;
  int point = 0;
  engine::Vector3 desiredPos, originalPos;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Wander(engine::Transform& self);
  animals::RepeatedWait waitfordeath_;
  bool warned_ = false;
};
