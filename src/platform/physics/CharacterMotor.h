// The walking body under the first-person view: move and jump inputs, a boost multiplier on its top
// speed, and the velocity it moved with. It stands where the scene puts it until something gives it
// input; once moving it follows the ground found by a ray below its feet (terrain, a stand's
// collider) and falls where there is none. Its object gets a kinematic body if it has none, so
// trigger zones hear the player walking in and out.
// Engine hooks: Awake (the body), FixedUpdate (the move).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class CharacterMotor : public Component {
 public:
  bool canControl = true;
  Vector3 inputMoveDirection;  // world space; lengths above 1 count as 1
  bool inputJump = false;
  float boostMultiplier = 1.0f;  // scales the top speed

  float maxSpeed = 6.0f;       // units per second at full input and boost 1
  float acceleration = 30.0f;  // towards the wanted speed, units per second per second
  float jumpSpeed = 5.0f;
  float gravity = 20.0f;
  float pivotHeight = 1.0f;  // from the feet up to the object's position
  float stepHeight = 0.5f;   // ground this far above or below the feet is walked onto

  Vector3 velocity() const { return velocity_; }
  bool grounded() const { return grounded_; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  // The ground height under a world point within [top - reach, top], skipping our own colliders.
  bool FindGround(Vector3 top, float reach, float& height) const;

  Vector3 velocity_;
  bool grounded_ = true;
};

}  // namespace engine
