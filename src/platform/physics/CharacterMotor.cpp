/*
 * Moves an object each fixed step by setting its position from the inputs. FixedUpdate steers the
 * horizontal velocity, adds jump and gravity, and then uses FindGround to settle the height.
 * velocity_ and grounded_ carry over between steps, and grounded_ decides whether the next step
 * may jump or must fall.
 */
#include "platform/physics/CharacterMotor.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void CharacterMotor::Awake() {
  if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>().setIsKinematic(true);
}

bool CharacterMotor::FindGround(Vector3 top, float reach, float& height) const {
  for (const RaycastHit& hit : Physics::RaycastAll(top, Vector3::down(), reach)) {
    if (hit.collider->transform().IsChildOf(transform())) continue;  // our own body
    height = hit.point.y;
    return true;
  }
  return false;
}

void CharacterMotor::FixedUpdate() {
  float dt = FrameLoop::current().fixedDeltaTime();
  Vector3 wanted;
  if (canControl) {
    Vector3 flat{inputMoveDirection.x, 0, inputMoveDirection.z};
    float m = flat.magnitude();
    // Only longer input is cut to 1, so an input of length 0.5 gives half speed.
    if (m > 1) flat = flat / m;
    wanted = flat * (maxSpeed * std::max(boostMultiplier, 0.0f));
  }
  Vector3 horizontal = Vector3::MoveTowards({velocity_.x, 0, velocity_.z}, wanted, acceleration * dt);
  float vertical = velocity_.y;
  if (grounded_ && canControl && inputJump) {
    vertical = jumpSpeed;
    grounded_ = false;
  }
  // Also runs in the step of the jump: with a 0.02 s step the body leaves at 5 - 20 * 0.02 = 4.6.
  if (!grounded_) vertical -= gravity * dt;
  velocity_ = {horizontal.x, vertical, horizontal.z};
  if (velocity_.x == 0 && velocity_.y == 0 && velocity_.z == 0) return;  // standing: nothing moves

  Vector3 next = transform().position() + velocity_ * dt;
  Vector3 feet = next - Vector3{0, pivotHeight, 0};
  if (velocity_.y <= 0) {
    // Walking follows the ground up and down a step; falling lands on what it reaches.
    float drop = grounded_ ? stepHeight : -velocity_.y * dt;
    float ground;
    // The ray starts stepHeight above the feet so it can find higher ground. Walking with
    // stepHeight 0.5 it is 1.0 long, from 0.5 above to 0.5 below.
    if (FindGround(feet + Vector3{0, stepHeight, 0}, stepHeight + drop, ground)) {
      next.y = ground + pivotHeight;
      velocity_.y = 0;
      grounded_ = true;
    } else {
      grounded_ = false;
    }
  }
  transform().setPosition(next);
}

}  // namespace engine
