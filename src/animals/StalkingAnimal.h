// The template of the stalking animals: they patrol their four waypoints until the player's shot
// alerts them, then, after a look about, follow a chain of points: at the player to strike
// (lion, wolf, snow bear) or away to flee (the stags). Each species fills in its rules; the steps
// of a frame are the same for all. Hooks: Start, Update, LateUpdate (the waits), OnDisable.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "animals/KillChecks.h"
#include "animals/RepeatedWait.h"
#include "animals/WaypointPatrol.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace animals {

struct StalkerRules {
  float alertRange = 0;  // > 0: the player must be this close, and the alert is started once
  std::string_view alertClip{};
  float lookDelay = 2;   // seconds from the alert to the chase or flight
  bool flees = false;    // the chain runs away; at its end the animal stands playing fleeEndClip
  bool runFlag = false;  // the look about sets runmode (the flight's flag) though it attacks
  std::string_view fleeEndClip = "idle2";
  bool patrolsUntilFlight = false;  // the patrol goes on through the look about
  bool chainInclusive = false;      // runs to a chain point while 3 or more away (else more than 3)
  bool lastInclusive = false;       // the same for the last run point only
  float playerRun = 3;              // runs at the player while farther than this ...
  bool playerRunInclusive = false;  // ... or at least this far
  float strikeBelow = 3;            // strikes closer than this (< 0: its attackdistance)
  std::string_view strikeClip{};
  float damage = 0;                 // health taken per striking frame
  bool facePlayer = false;          // turns fully to the player as it strikes
  PatrolPlan patrol{};
  bool partCheck = false;           // the stags' head and body check; else the name check
  StagLabels labels = kStagLabels;
  std::string_view deathClip = "death";
};

class StalkingAnimal : public engine::Component {
 public:
  float moveSpeed = 3;
  float runSpeed = 3;
  float rotationSpeed = 3;
  engine::Ref<engine::Transform> starttarget, target2, target3, target4;
  engine::Ref<engine::Transform> myTransform;  // scene: the animated transform; its name is the animal's
  engine::Ref<engine::Transform> player;
  const engine::AudioClip* deathsound = nullptr;

  // Where it stands, by the names the game gives them.
  PatrolState patrol;
  std::string transformname;
  bool bulletfire = false;
  bool death = false;
  bool animstate = true;
  // The chase (attackmode, attacknumber) or the flight (runmode, runnumber): one of each pair is used.
  bool attackmode = false;
  bool runmode = false;
  float attacknumber = 1;
  float runnumber = 1;
  float playerdistance = 0;
  StagParts parts;  // stags only

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  const StalkerRules& rules() const { return rules_; }

 protected:
  explicit StalkingAnimal(const StalkerRules& rules) : rules_(rules) {}
  // The chain after the look about: the points in order (the player last for the attackers).
  virtual std::span<engine::Ref<engine::Transform>> ChainPoints() = 0;
  virtual float StrikeDistance() const { return rules_.strikeBelow; }

 private:
  bool& ChainFlag() { return rules_.flees || rules_.runFlag ? runmode : attackmode; }
  float& ChainStage() { return rules_.flees ? runnumber : attacknumber; }
  void Chain(engine::Transform& self);
  void Die();
  void RunTo(engine::Transform& self, engine::Vector3 point);

  const StalkerRules& rules_;
  RepeatedWait waitlook_;
  bool warned_ = false;
};

}  // namespace animals
