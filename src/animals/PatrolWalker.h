// The patrol walkers: animals that walk their four-waypoint patrol for as long as they live and
// never react to the player. Hooks: Start, Update, LateUpdate (the pauses), OnDisable.
#pragma once

#include <string>

#include "animals/KillChecks.h"
#include "animals/WaypointPatrol.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace animals {

struct WalkerRules {
  PatrolPlan patrol{};
  bool partCheck = false;  // the stags' head and body check; else the name check
  StagLabels labels = kStagLabels;
  bool ownTransform = false;  // takes its own transform as the animated one on its first frame
  bool firstLeg = true;       // walks to the start point first; else it begins at stage 1
};

class PatrolWalker : public engine::Component {
 public:
  float moveSpeed = 0;  // scene
  float rotationSpeed = 3;
  engine::Ref<engine::Transform> starttarget, target2, target3, target4;
  engine::Ref<engine::Transform> myTransform;  // scene: the animated transform; its name is the animal's
  engine::Ref<engine::Transform> player;       // not read
  const engine::AudioClip* deathsound = nullptr;

  PatrolState patrol;
  std::string transformname;
  bool death = false;
  bool animstate = true;
  StagParts parts;  // stags only

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  explicit PatrolWalker(const WalkerRules& rules) : rules_(rules) {}

 private:
  const WalkerRules& rules_;
  bool warned_ = false;
};

}  // namespace animals
