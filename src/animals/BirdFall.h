// The fall of a struck bird: it keeps playing "falling" while a downward ray measures its height;
// once its own animation plays the fall clip it is given a heavy rigid body so gravity brings it
// down; within 0.3 of the ground the body is frozen and the landing clip starts.
#pragma once

#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace animals {

struct BirdFall {
  std::shared_ptr<const engine::AnimationClip> falltogroud;  // scene: the clip whose playing starts the fall
  bool falltogroundplayed = false;
  std::string falltogroudname;
  float terriandistance = 0, height = 0;  // declared; not read
  bool grounded = false;
  bool fallen = false;
  engine::RaycastHit hit;
  float heightAboveGround = 0;
  bool counter = true;  // cleared at the landing

 private:
  // A bird never measured has no height yet: it is not taken for one lying on the ground.
  bool measured_ = false;

 public:

  // One frame of the fall of a struck bird. `owner` is the controller (its object's animation is
  // the one tested for the fall clip), `self` the bird's animated transform, `body` the object that
  // takes the rigid body. True on a frame the landing clip is (re)started while `fallen` is clear:
  // the caller counts there if it counts at the landing, and starts its waitforfall.
  bool Step(engine::Component& owner, engine::Transform& self, engine::GameObject* body, std::string_view landingClip);
};

}  // namespace animals
