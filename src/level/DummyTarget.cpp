#include "level/DummyTarget.h"

#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {
// A board at rest settles by a hair; a shot tips it by far more.
constexpr float kKnockedDegrees = 0.5f;
}  // namespace

void DummyTarget::Start() {
  if (GameObject* t = Target.get()) {
    positionTemp = t->transform().position();
    rotationTemp = t->transform().rotation();
    if (auto* body = t->GetComponent<Rigidbody>()) restKinematic_ = body->isKinematic();
  }
  timeTemp = Time::time();
}

void DummyTarget::Update() {
  GameObject* t = Target.get();
  if (!t) return;
  const float now = Time::time();
  if (!hited) {
    // Knocked: its rotation is no longer the one it was set up with.
    if (Quaternion::Angle(t->transform().rotation(), rotationTemp) > kKnockedDegrees) {
      hited = true;
      timeTemp = now;
    }
    return;
  }
  if (now > timeTemp + Time::timeScale() * 5) {
    t->transform().setPosition(positionTemp);
    t->transform().setRotation(rotationTemp);
    // A board standing up again stops tumbling.
    if (auto* body = t->GetComponent<Rigidbody>()) {
      body->setVelocity({});
      body->setAngularVelocity({});
      body->setIsKinematic(restKinematic_);
    }
    hited = false;
  }
}
