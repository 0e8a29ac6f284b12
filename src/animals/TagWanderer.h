// The fields and the first frame that the tag wanderers share: the two bears, the running rabbit
// and the old-style birds declare the same set (most of it kept only as the scene knows it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "animals/TagWander.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace animals {

class TagWanderer : public engine::Component {
 public:
  engine::Ref<engine::Transform> Myself;  // scene: the animated transform
  float Speed = 3;
  float runspeed = 3;
  std::vector<const engine::AudioClip*> footstepSound;  // declared; not played
  int timethink = 0;
  TagWander wander;  // targetPosition, player, path, way1 to way3
  std::string objname;
  bool animstatus = true;
  bool death = false;
  engine::Ref<engine::Transform> myplayer;  // scene: the player
  float distance = 0;
  int attackpoint1 = 0;
  int attackpoint = 0;
  bool runattack1 = true;
  bool runattack2 = false;
  engine::Vector3 attackposition;
  int point = 0;
  engine::Vector3 desiredPos, originalPos;
  const engine::AudioClip* deathsound = nullptr;

 protected:
  // The first frame: the attack fields back to their start, alive, its own name, the three wander
  // numbers drawn and the first point taken; the moving clip when the hunt is live.
  void BeginWander(std::string_view clip, float speed);
  // One wander step; a missing point leaves it in `idleClip` with one warning.
  void WanderStep(engine::Transform& self, std::string_view clip, float speed, std::string_view idleClip);
  engine::Animation* AnimationOf(engine::Transform* t) const;
  void WarnNoPoint();
  bool warned_ = false;
};

}  // namespace animals
