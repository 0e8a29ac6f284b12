/*
 * Holds a body's settings and velocities and forwards changes to its Bullet body while the physics
 * world has an entry for it. With entry_ null, getters fall back to the stored velocities or the
 * transform, and setters change only the fields. With an entry, velocity and pose are read from
 * Bullet, so the stored velocities can lag behind. Setters that alter how the body is simulated
 * store the value first and then call Changed. Forces and torques go through ApplyForce and
 * ApplyTorque, which ignore kinematic bodies.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using namespace physics;

Rigidbody::Rigidbody() = default;

// Find is used because Get would create a world just to remove a body from it.
Rigidbody::~Rigidbody() {
  // Also when switched off: its kept Bullet objects go with it.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
  entry_ = nullptr;
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() {
  if (!entry_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this, true);
}

namespace {
// The world receives only the body and reads the new setting from it, so call this after the field
// is assigned. Without an entry there is nothing to update.
void Changed(Rigidbody& rb) {
  if (!rb.physicsEntry()) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->BodyTypeChanged(rb);
}
}  // namespace

void Rigidbody::setMass(float m) {
  // Written as a negation so that NaN is caught too; m <= 0 would let it through. ApplyForce
  // divides by mass_, so it must stay above zero.
  if (!(m > 0)) {
    LOG_WARN("PHYSICS: mass {} on '{}' is not positive; using 1e-7", m, gameObject().name());
    m = 1e-7f;
  }
  mass_ = m;
  Changed(*this);
}

void Rigidbody::setIsKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (on) velocity_ = angularVelocity_ = Vector3{};
  Changed(*this);
}

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  Changed(*this);
}

void Rigidbody::setFreezeRotation(bool on) {
  // Touches only the three rotation bits, 16 + 32 + 64 = 112: turning it off with constraints 114
  // leaves 2, so a frozen X position stays frozen.
  setConstraints(on ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                    : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::setConstraints(int bits) {
  if (constraints_ == bits) return;
  constraints_ = bits;
  // Spin is cleared only when all three rotation axes are locked; locking one or two leaves the
  // current spin alone here.
  if (entry_ && (bits & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation)
    entry_->body->setAngularVelocity(btVector3(0, 0, 0));
  Changed(*this);
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
  if (detection_ == mode) return;
  detection_ = mode;
  Changed(*this);
}

Vector3 Rigidbody::velocity() const { return entry_ ? FromBt(entry_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vector3 v) {
  velocity_ = v;
  if (!entry_ || kinematic_) return;
  entry_->body->setLinearVelocity(ToBt(v));
  // A sleeping body is not moved by the step, so a new velocity must wake it. Setting zero does
  // not, which lets a resting body stay asleep.
  if (v.sqrMagnitude() > 0) entry_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return entry_ ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  if (!entry_ || kinematic_) return;
  entry_->body->setAngularVelocity(ToBt(w));
  if (w.sqrMagnitude() > 0) entry_->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!entry_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - transform().position());
  const btRigidBody& body = *entry_->body;
  // Bullet wants the offset from the body's origin in world axes, not a point in body space. It
  // returns v + w x r: v (1,0,0), w (0,0,2) and r (1,0,0) give (1,2,0).
  return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getWorldTransform().getOrigin()));
}

Vector3 Rigidbody::position() const {
  return entry_ ? FromBt(entry_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return entry_ ? FromBt(entry_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::ApplyForce(Vector3 force, const Vector3* worldPoint, ForceMode mode) {
  if (kinematic_) return;  // kinematic bodies go where their transform goes
  // Force and Acceleration need a step to act over, so they are dropped here. worldPoint is not
  // used either: an off-centre impulse adds no spin.
  if (!entry_) {
    // Out of the world only instant changes can be kept.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  btRigidBody& body = *entry_->body;
  body.activate(true);
  btVector3 f = ToBt(force);
  // Bullet divides by mass, so multiplying first cancels it: a VelocityChange of 3 on mass 2
  // becomes an impulse of 6, and the speed changes by 3.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (worldPoint) {
    btVector3 rel = ToBt(*worldPoint) - body.getWorldTransform().getOrigin();
    if (instant)
      body.applyImpulse(f, rel);
    else
      body.applyForce(f, rel);
  } else if (instant) {
    body.applyCentralImpulse(f);
  } else {
    body.applyCentralForce(f);
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { ApplyForce(force, nullptr, mode); }

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  ApplyForce(transform().rotation() * localForce, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  ApplyForce(force, &worldPosition, mode);
}

void Rigidbody::ApplyTorque(Vector3 torque, ForceMode mode) {
  if (kinematic_) return;
  if (!entry_) {
    // An angular impulse would need the inertia, which this class does not store, so only a direct
    // velocity change is kept.
    if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
    return;
  }
  btRigidBody& body = *entry_->body;
  body.activate(true);
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
      // Angular acceleration for the next step, whatever the body's inertia.
      body.setAngularVelocity(body.getAngularVelocity() +
                              t * body.getAngularFactor() * FrameLoop::current().fixedDeltaTime());
      // At a fixed step of 0.02, a torque of 10 adds 0.2 radians per second at once; an axis with
      // angular factor 0 gains nothing.
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { ApplyTorque(torque, mode); }

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
  ApplyTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::Sleep() {
  if (!entry_ || kinematic_) return;
  btRigidBody& body = *entry_->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (entry_ && !kinematic_) entry_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body out of the world or kinematic reports false, as does one that Bullet only wants to
  // deactivate.
  return entry_ && !kinematic_ && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
