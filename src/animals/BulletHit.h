// A catcher of bullets: a body tagged "Bullet" that runs into it is destroyed, and the static
// `hitbullet` says one was caught. Hooks: Start, OnCollisionEnter, OnTriggerEnter.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

class BulletHit : public engine::Component {
 public:
  static bool hitbullet;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The hunts' bullets fly as trigger bodies: they are heard entering.
  void OnTriggerEnter(engine::Collider& other) override;

  static void ResetStatics();
  static void RegisterStatics();
};
