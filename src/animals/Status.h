// A damage target that swaps itself for a ragdoll: hit points go down with each blow, and at 0 one
// of its ragdoll templates takes its place in its very pose, part by part, the named root part
// thrown along the blow; the action camera turns to the ragdoll, the score goes up by one and the
// ragdoll is gone 5 s later. Hooks: none (its operations are called).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class AS_ActionCamera;

class Status : public engine::Component {
 public:
  std::vector<engine::Prefab> deadbody;  // scene: ragdoll templates
  std::string deadbodyRootName = "Root";
  std::vector<const engine::AudioClip*> hitsound;  // declared; not played
  int hp = 100;
  engine::Ref<engine::GameObject> loadingText;  // declared; not read

  void ApplyDamage(int damage, engine::Vector3 velosity);
  void ApplyDamage(int damage, engine::Vector3 velosity, int deadIndex);
  void Dead(int index);
  void CopyTransformsRecurse(engine::Transform& src, engine::GameObject& dst);
  void PlayGame();

  engine::Vector3 velocityOfLastDamage() const { return velositydamage; }

 private:
  engine::Vector3 velositydamage;
  AS_ActionCamera* actioncam = nullptr;
};
