// A wall for bullets: a body tagged "Bullet" that runs into it is destroyed.
// Hooks: OnCollisionEnter, OnTriggerEnter.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

class Bulletdestroy : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The hunts' bullets fly as trigger bodies: they are heard entering.
  void OnTriggerEnter(engine::Collider& other) override;
};
