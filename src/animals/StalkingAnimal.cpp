/*
 * Takes an animal from patrol through an alert to a chase or flight. A shot sets bulletfire and
 * starts waitlook_; when that wait ends, LateUpdate sets the chain flag, and from the next Update
 * on Chain leads the animal from point to point by its stage number. The kill check comes before
 * patrol and chain, so a struck animal takes no further step. The rules decide which flag and
 * stage are used.
 */
#include "animals/StalkingAnimal.h"

#include "animals/AnimalMotion.h"
#include "animals/Hit_Head.h"
#include "level/PlayerHealth.h"
#include "level/DragonCounter.h"
#include "level/FPSInputController.h"
#include "level/GUI_Controller.h"
#include "platform/animation/Animation.h"

using namespace engine;

namespace animals {

namespace {
constexpr float kReached = 3.0f;
Animation* AnimationOf(Transform& t) { return t.gameObject().GetComponent<Animation>(); }
}  // namespace

void StalkingAnimal::Start() {
  attacknumber = 1;
  bulletfire = false;
  death = false;
  animstate = true;
  attackmode = false;
  runmode = false;
  transformname = myTransform ? myTransform->gameObject().name() : std::string();
  if (rules_.partCheck) {
    runnumber = 1;
    Hit_Head* head = parts.head();
    parts.headshoot = head && head->headshoot;
  }
}

void StalkingAnimal::Update() {
  Transform* self = myTransform.get();
  if (!self) {
    WarnMissing(warned_, gameObject().name(), "animated transform");
    return;
  }
  Ground(*self);
  if (rules_.partCheck) parts.CopyFlags(transformname);
  if (GUI_Controller::gameover || death) return;
  Animation* animation = AnimationOf(*self);

  // The player's shot: look about, then chase or flee.
  bool& flag = ChainFlag();
  bool alert = FPSInputController::firestatus && !flag;
  if (alert && rules_.alertRange > 0) {
    if (player) playerdistance = Vector3::Distance(transform().position(), player->position());
    // With a range, bulletfire blocks a second alert. Without one, each firing frame starts
    // another copy of the wait, but the first still decides: with lookDelay 3, shots at 10 s and
    // 11 s set the flag at 13 s.
    alert = player && playerdistance < rules_.alertRange && !bulletfire;
  }
  if (alert) {
    bulletfire = true;
    waitlook_.Start(rules_.lookDelay);
    Play(animation, rules_.alertClip);
  }

  if (rules_.partCheck) {
    Death d{this, self, deathsound, rules_.deathClip, false};
    if (PartKillCheck(parts, transformname, animstate, death, d, rules_.labels)) return;
  } else if (StruckByName(transformname) && animstate) {
    Die();
    return;
  }

  if (flag) Chain(*self);
  // The patrol gives way at the alert or, with patrolsUntilFlight, only once the chain flag is
  // set; otherwise both would move the animal.
  if (rules_.patrolsUntilFlight ? flag : bulletfire) return;

  PatrolLegs legs{{starttarget.get(), target2.get(), target3.get(), target4.get()}};
  if (!PatrolStep(patrol, *self, animation, legs, moveSpeed, rotationSpeed, rules_.patrol)) {
    WarnMissing(warned_, transformname, "patrol waypoints");
    Play(animation, rules_.patrol.stops[0].clip);
  }
}

void StalkingAnimal::RunTo(Transform& self, Vector3 point) {
  PlayMoving(AnimationOf(self), "run", runSpeed);
  TurnTowards(self, point, rotationSpeed);
  Advance(self, runSpeed);
}

void StalkingAnimal::Chain(Transform& self) {
  std::span<Ref<Transform>> chain = ChainPoints();
  float& stage = ChainStage();
  Animation* animation = AnimationOf(self);
  // The points before the last (for the attackers: before the player), each passed on at once.
  const std::size_t last = chain.size() - 1;
  // Stages count from 1, so stage 1 aims at chain[0]. With an empty chain the subtraction above
  // wraps round, but the loop is not entered and last goes unused.
  while (stage >= 1 && std::size_t(stage) <= chain.size()) {
    const std::size_t i = std::size_t(stage) - 1;
    Transform* point = chain[i].get();
    if (!point) {
      WarnMissing(warned_, transformname, rules_.flees ? "run points" : "attack points or player");
      Play(animation, rules_.alertClip);
      return;
    }
    const float d = Vector3::Distance(self.position(), point->position());
    if (i == last && !rules_.flees) {
      // At the player: run in, then strike once close enough.
      const bool runs = rules_.playerRunInclusive ? d >= rules_.playerRun : d > rules_.playerRun;
      if (runs) RunTo(self, point->position());
      // This uses the distance from before the run step, so a strike distance above playerRun lets
      // it run and strike in one frame.
      if (d < StrikeDistance()) {
        Play(animation, rules_.strikeClip);
        if (rules_.facePlayer) self.LookAt(point->position());
        // Damage falls on each striking frame, not per second, and stops once health is below 0.
        if (PlayerHealth::playerhealth >= 0) PlayerHealth::playerhealth -= rules_.damage;
      }
      return;
    }
    const bool inclusive = rules_.chainInclusive || (i == last && rules_.lastInclusive);
    if (inclusive ? d >= kReached : d > kReached) {
      RunTo(self, point->position());
      return;
    }
    if (d >= kReached) return;
    if (i == last) {
      // The end of the flight: it stands there.
      Play(animation, rules_.fleeEndClip);
      // The stage stays on the last point, so an animal moved away from it runs back.
      return;
    }
    // An animal 2 away from both of the first two points goes from stage 1 to 3 in one frame and
    // heads for the third.
    stage += 1;
  }
}

// Serves the name check only; part kills go through PartKillCheck. Setting death makes later
// Updates return early, so the kill counts once.
void StalkingAnimal::Die() {
  DeathReaction({this, myTransform.get(), deathsound, rules_.deathClip, true});
  animstate = false;
  DragonCounter::killedanimals += 1;
  death = true;
}

void StalkingAnimal::LateUpdate() {
  // Later copies set the flag to true again, which changes nothing.
  waitlook_.Resume([&](float) { ChainFlag() = true; });
  PatrolResume(patrol);
}

void StalkingAnimal::OnDisable() {
  // A look about cut short by the switch-off must not start the chain afterwards.
  waitlook_.Clear();
  patrol.waits.Clear();
}

}  // namespace animals
