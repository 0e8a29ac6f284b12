/*
 * Registers joints with the physics world and withdraws them; a null entry_ makes withdrawal a
 * no-op.
 */
#include "platform/physics/Joint.h"

#include "platform/core/FrameLoop.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Joint::~Joint() {
  if (!entry_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
  entry_ = nullptr;
}

void Joint::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Joint::OnDisable() {
  if (!entry_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

// A joint still waiting for a body has an entry but no constraint.
bool Joint::holding() const { return entry_ && entry_->constraint; }

}  // namespace engine
